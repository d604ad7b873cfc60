/*
 * Supplies a whole report definition as XML text, so that tests can load it without a file on
 * disk. Control and data meet in the script: printing the client band calls ConsultarLineas, which
 * the loading side has to register and answer by filling Lineas with that client's rows. The group
 * and detail bands then read those rows, so they must arrive ordered by TIP_PROC and, within it,
 * by TIP_PARA. The data sets must be registered as Empresa, Clientes and Lineas, and the two
 * footer variables get their values through the report's value handler.
 */
#pragma once
// A template with the shape of the billing-parameters report: page header with
// the company and the page number, rules under it, one page per client with
// its accounts block as child, the client's lines grouped by process and by
// parameter type, observations after each process group, the number of
// clients at the end and a footer with report variables.
#include <QString>

// Each call builds a new string, so a test may alter its own copy without touching another's. The
// function is inline because the header can be included by several test sources.
inline QString BillingTemplate()
{
    // The XML declaration has to be the very first characters, so no line break may follow the
    // opening parenthesis. The raw literal ends at the first closing parenthesis followed by a
    // double quote, a pair the XML must therefore not contain. Inside expressions the less-than
    // sign is escaped, and attributes that hold quoted field names use single quotes. Bands find
    // their children by name: Child6, Child1 and Child5 must match the child attributes. The rules
    // are 195.9 wide, the page's 215.9 less two margins of 10. The printIfDetailEmpty attribute
    // keeps a client without lines in the report.
    return QString::fromUtf8(R"(<?xml version="1.0" encoding="utf-8"?>
<report name="Parametros" scriptLanguage="PascalScript">
  <script><![CDATA[

procedure MasterData1OnBeforePrint(Sender: TComponent);
begin
  ConsultarLineas;
end;

begin

end.]]></script>
  <variables>
    <category name=" Globales">
      <variable name="gStCodUsua"/>
      <variable name="gStNomProg"/>
    </category>
  </variables>
  <datasets>
    <dataset name="Empresa"/>
    <dataset name="Clientes"/>
    <dataset name="Lineas"/>
  </datasets>
  <page width="215.9" height="279.4" orientation="portrait" leftMargin="10" topMargin="10" rightMargin="10" bottomMargin="10">
    <band type="PageHeader" name="PageHeader1" height="25" stretched="true">
      <picture name="Logo" left="0" top="0" width="40" height="25" dataset="Empresa" field="LOGO"/>
      <memo name="NomEmpr" left="40" top="3" width="120" height="5" size="10" style="B" stretch="grow">[Empresa."NOM_EMPR"]</memo>
      <memo name="NitEmpr" left="110" top="8" width="50" height="4" style="B" shift="overlap">NIT: [Empresa."NIT_EMPR"]</memo>
      <memo name="Pagina" left="170" top="8" width="26" height="4" size="6" style="B" valign="center">Página: [PAGE#]</memo>
      <memo name="Titulo" left="40" top="12" width="120" height="4" style="B">NOMINA - Parámetros de Facturación</memo>
    </band>
    <band type="ColumnHeader" name="ColumnHeader1" height="9">
      <line name="Rule1" left="0" top="1" width="195.9" lineWidth="2"/>
      <line name="Rule2" left="0" top="7" width="195.9" lineWidth="2"/>
    </band>
    <band type="MasterData" name="MasterData1" dataset="Clientes" height="10" startNewPage="true"
          printIfDetailEmpty="true" onBeforePrint="MasterData1OnBeforePrint" child="Child6" outlineText='Cliente [Clientes."COD_CLIE"]'>
      <memo name="CodClieLabel" left="1" top="1" width="22" height="3.5" style="B">Código Cliente:</memo>
      <memo name="CodClie" left="24" top="1" width="20" height="3.5">[Clientes."COD_CLIE"]</memo>
    </band>
    <band type="Child" name="Child6" height="8" frame="top">
      <memo name="LibAporLabel" left="1.1" top="1" width="59.3" height="4.2" style="B">Toma Información de Libro de Aportantes</memo>
      <memo name="LibApor" left="61.4" top="1" width="11.6" height="4.2">[Iif(&lt;Clientes."LIB_APOR">='S','SI','NO')]</memo>
    </band>
    <band type="GroupHeader" name="GroupHeader5" height="6" color="silver" condition='Lineas."TIP_PROC"'>
      <memo name="Proceso" left="3.2" top="0.8" width="54" height="4.2" size="10" style="B">[Iif(&lt;Lineas."TIP_PROC">='C','Proceso de Cierre','Proceso Normal')]</memo>
    </band>
    <band type="GroupHeader" name="GroupHeader1" height="6" color="#F0F0F0" condition='Lineas."TIP_PARA"' child="Child1">
      <memo name="TipoParametro" left="22.2" top="0.5" width="86.8" height="4.2" size="10" style="B">Tipo Paràmetro: [Lineas."NOM_TIPO"]</memo>
    </band>
    <band type="Child" name="Child1" height="7">
      <memo name="TituloValor" left="175" top="1" width="9" height="4" style="BU">Valor</memo>
    </band>
    <band type="DetailData" name="DetailData5" dataset="Lineas" height="5">
      <memo name="Prototipo" left="3" top="0" width="69" height="5">[IntToStr(&lt;Lineas."COD_PROT">)+' '+&lt;Lineas."NOM_PROT">]</memo>
      <memo name="TipoValor" left="150" top="0" width="20" height="5">[Iif(&lt;Lineas."TIP_VALO">='P','Porcentaje','Valor')]</memo>
      <memo name="Valor" left="172.2" top="0" width="22.2" height="4.2" halign="right" displayFormat="%2.2n">[Lineas."VAL_PARA"]</memo>
    </band>
    <band type="GroupFooter" name="GroupFooter1" height="6"/>
    <band type="GroupFooter" name="GroupFooter2" height="6" child="Child5"/>
    <band type="Child" name="Child5" height="16.5">
      <memo name="ObservacionesLabel" left="1" top="1" width="22" height="3.5" style="B">Observaciones</memo>
      <memo name="Observaciones" left="24" top="1" width="169" height="13.5">[Clientes."OBS_ERVA"]</memo>
    </band>
    <band type="ReportSummary" name="ReportSummary1" height="10">
      <memo name="RegistrosLabel" left="135" top="3" width="43" height="4">Número de Registros de Detalle:</memo>
      <memo name="Registros" left="179" top="3" width="14" height="4">[COUNT(MasterData1)]</memo>
    </band>
    <band type="PageFooter" name="PageFooter1" height="4">
      <memo name="Programa" left="0" top="0" width="40" height="4" halign="right">Programa: [gStNomProg]</memo>
      <memo name="Usuario" left="60" top="0" width="50" height="4">Usuario: [gStCodUsua]</memo>
      <memo name="Marca" left="160" top="0" width="36" height="4" style="I">Pie fijo</memo>
    </band>
  </page>
</report>
)");
}
