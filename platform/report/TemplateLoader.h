#pragma once
// Reads report templates from their XML files.
//
// Format (lengths in mm, line and frame widths in px of 1/96 inch, colours as
// #RRGGBB or a colour name, booleans true/false; names compare without case):
//
// <report name="..." scriptLanguage="PascalScript">
//   <script><![CDATA[ ...program, see Script.h... ]]></script>
//   <variables>
//     <category name=" Globales">
//       <variable name="gStCodUsua"/>          value="expression" is optional
//     </category>
//     <variable name="x" value="1"/>            a variable outside any category
//   </variables>
//   <datasets> <dataset name="QryNmYelvo"/> ... </datasets>   user names it may use
//   <page width="215.9" height="279.4" orientation="portrait|landscape"
//         leftMargin="10" topMargin="10" rightMargin="10" bottomMargin="10">
//     <band type="PageHeader|ColumnHeader|MasterData|DetailData|GroupHeader|
//                 GroupFooter|Child|ReportSummary|PageFooter"
//           name="MasterData1" height="81.5" stretched="false" color="silver"
//           frame="left top right bottom|all|none" frameWidth="1" frameColor="black"
//           child="Child6"                      a Child band printed right after it
//           onBeforePrint="Proc"                a script procedure run before it prints
//           dataset="QryNmYelvo"                MasterData, DetailData
//           startNewPage="true"                 MasterData, DetailData, GroupHeader
//           printIfDetailEmpty="true"           MasterData
//           condition='ds."FIELD"'>             GroupHeader: a new group when its value changes
//       <memo name="Memo1" left="1" top="1" width="22" height="3.5"
//             font="Arial" size="8" style="BIU" fontColor="black"
//             halign="left|center|right" valign="top|center|bottom" wordWrap="true"
//             stretch="none|grow|band" shift="never|always|overlap"
//             frame="..." frameWidth="1" frameColor="black" fill="#F0F0F0"
//             displayFormat="%2.2n">Text with [expressions]</memo>
//       <picture name="Logo" left="0" top="0" width="40" height="25"
//                dataset="QryGnEmpre" field="BMP_REPO" keepAspect="true" center="true"
//                shift="never"/>                     scaled into the object
//       <line name="Rule1" left="0" top="1" width="195.9" height="0" lineWidth="2"
//             color="black" shift="never"/>
//     </band>
//   </page>
// </report>
//
// Texts and attribute values are XML: write < as &lt; (as in
// [Iif(&lt;ds."F">='S','SI','NO')]) or put a memo's text in CDATA.
// Bands keep template order. A data band takes the GroupHeader bands just
// before it (outermost first) and the GroupFooter bands just after it
// (innermost first); DetailData bands belong to the MasterData band before
// them. Memo text is literal except for [expression] parts (Expression.h).
// Any error - XML, an unknown element or attribute, a bad value or
// expression, a band structure that does not add up - is an EReportError
// that says where.
#include "ReportTemplate.h"

ReportTemplate LoadTemplateXml(const QString& xml);
ReportTemplate LoadTemplateFile(const QString& fileName);
