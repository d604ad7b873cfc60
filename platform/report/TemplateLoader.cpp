/*
 * Turns report XML into a ReportTemplate in one forward pass, then links the bands by index. The
 * getters read one shared copy of the current element's attributes, so an element is checked and
 * its values taken before its children replace that copy. Dataset names have to be listed before
 * the page, because bands and pictures look them up while they are being read. The script and the
 * links between bands wait until the whole document is in, since a band may name a child further
 * down. The first problem throws, so a caller gets a complete template or none.
 */
#include "TemplateLoader.h"
#include "ReportError.h"
#include "ReportMessages.h"
#include "rtl/Text.h"

#include <QFile>
#include <QHash>
#include <QXmlStreamReader>
#include <initializer_list>

namespace {

struct BandKindName {
    BandKind kind;
    const char* name;
};
// Read in both directions: type text to kind while loading, and kind to text for messages. A kind
// without a row here cannot be loaded.
constexpr BandKindName kBandKinds[] = {
    {BandKind::PageHeader, "PageHeader"},   {BandKind::ColumnHeader, "ColumnHeader"},
    {BandKind::MasterData, "MasterData"},   {BandKind::DetailData, "DetailData"},
    {BandKind::GroupHeader, "GroupHeader"}, {BandKind::GroupFooter, "GroupFooter"},
    {BandKind::Child, "Child"},             {BandKind::ReportSummary, "ReportSummary"},
    {BandKind::PageFooter, "PageFooter"},
};

// One accepted word of an attribute with a fixed set of values, and what it stands for.
template <class E>
struct Choice {
    const char* text;
    E value;
};

// These two kinds carry a dataset and an outline text, and each such band starts a section in
// link().
bool isData(BandKind k) { return k == BandKind::MasterData || k == BandKind::DetailData; }

// Good for one document: the reader only moves forward and run() moves the template out.
class Loader {
public:
    explicit Loader(const QString& xml) : xml_(xml) {}

    ReportTemplate run()
    {
        // Text that is empty or broken before its first tag has no start element, so it gets the
        // same message as a wrong root.
        if (!xml_.readNextStartElement() || xml_.name() != u"report") fail(ReportMessages::ReportElementExpected());
        attributes({"name", "scriptLanguage"});
        t_.Name = text("name");
        t_.ScriptLanguage = text("scriptLanguage", t_.ScriptLanguage);
        if (!SameText(t_.ScriptLanguage, QStringLiteral("PascalScript")))
            fail(ReportMessages::ScriptLanguage(t_.ScriptLanguage));
        bool hasPage = false;
        // readNextStartElement() returns false at the parent's end tag, so every branch has to
        // consume its element up to and including its own end tag. One left half read would end
        // this loop early.
        while (xml_.readNextStartElement()) {
            if (xml_.name() == u"script") {
                attributes({});
                // A tag inside the script puts the reader in error. That ends the loop and is
                // reported after it.
                t_.ScriptText = xml_.readElementText();
            } else if (xml_.name() == u"variables") {
                attributes({});
                readVariables();
            } else if (xml_.name() == u"datasets") {
                attributes({});
                readDataSets();
            } else if (xml_.name() == u"page") {
                if (hasPage) fail(ReportMessages::OnePage());
                hasPage = true;
                readPage();
            } else {
                unknownElement();
            }
        }
        // An XML error ends the loop just as the closing tag does. Asked first, so that a file cut
        // off before its page is reported as broken XML and not as one without a page.
        if (xml_.hasError()) fail(xml_.errorString());
        if (!hasPage) fail(ReportMessages::PageMissing());
        // A script error brings its line within the script. It is rethrown without fail(), which
        // would add the line where the reader stopped at the end of the document.
        try {
            t_.Script = ReportScript::Parse(t_.ScriptText);
        } catch (const EReportSyntaxError& e) {
            throw EReportError(ReportMessages::TemplateScript(e.Message()));
        }
        link();
        // t_ is a member, so a plain return would copy the whole template.
        return std::move(t_);
    }

private:
    [[noreturn]] void fail(const QString& message) const
    {
        // The line is the one the reader has reached. For a tag spread over several lines that can
        // be later than the line of the attribute at fault.
        throw EReportError(ReportMessages::TemplateAtLine(xml_.lineNumber(), message));
    }

    [[noreturn]] void unknownElement() const { fail(ReportMessages::UnknownElement(xml_.name())); }

    // Attributes of bands by kind.
    static constexpr std::initializer_list<const char*> kBandAttributes = {
        "type", "name", "height", "stretched", "color", "frame", "frameWidth", "frameColor", "child", "onBeforePrint",
        "keepWithData", "printChildIfInvisible"};
    // Leaves out child, keepWithData and printChildIfInvisible, so a page footer that has one of
    // them is refused.
    static constexpr std::initializer_list<const char*> kPageFooterAttributes = {
        "type", "name", "height", "stretched", "color", "frame", "frameWidth", "frameColor", "onBeforePrint"};
    static constexpr std::initializer_list<const char*> kDetailAttributes = {
        "type", "name", "height", "stretched", "color", "frame", "frameWidth", "frameColor", "child", "onBeforePrint",
        "dataset", "startNewPage", "outlineText"};
    // The detail list plus printIfDetailEmpty.
    static constexpr std::initializer_list<const char*> kMasterAttributes = {
        "type", "name", "height", "stretched", "color", "frame", "frameWidth", "frameColor", "child", "onBeforePrint",
        "dataset", "startNewPage", "printIfDetailEmpty", "outlineText"};
    static constexpr std::initializer_list<const char*> kGroupHeaderAttributes = {
        "type", "name", "height", "stretched", "color", "frame", "frameWidth", "frameColor", "child", "onBeforePrint",
        "condition", "startNewPage", "keepWithData", "reprintOnNewPage"};

    // The current element may carry only these attributes.
    void attributes(std::initializer_list<const char*> allowed)
    {
        // From here on the getters see this element. Call it before any of them, and take all the
        // values needed before reading a child element, whose own call replaces the copy.
        attrs_ = xml_.attributes();
        // An unlisted name is an error, so a misspelt attribute cannot quietly leave its default
        // in force.
        for (const QXmlStreamAttribute& a : attrs_) {
            bool ok = false;
            for (const char* name : allowed) ok = ok || a.name() == QLatin1String(name);
            if (!ok) fail(ReportMessages::UnknownAttribute(a.name(), xml_.name()));
        }
    }

    // An attribute that is present but empty counts as present: height="" fails as a number and
    // does not take the fallback.
    bool has(const char* name) const { return attrs_.hasAttribute(QLatin1String(name)); }
    // Returned untrimmed, so the leading blank of a category such as " Globales" survives. Callers
    // that don't want blanks trim them.
    QString text(const char* name, const QString& fallback = {}) const
    {
        return has(name) ? attrs_.value(QLatin1String(name)).toString() : fallback;
    }
    // A value of blanks only is treated as missing.
    QString required(const char* name) const
    {
        const QString v = Trim(text(name));
        if (v.isEmpty()) fail(ReportMessages::AttributeMissing(QLatin1String(name), xml_.name()));
        return v;
    }
    // The decimal separator is a point whatever the system's locale. " 3.5 " gives 3.5, while "-1"
    // and "3.5mm" fail. Zero passes, so a caller that needs more has to check for itself.
    double number(const char* name, double fallback) const
    {
        if (!has(name)) return fallback;
        bool ok = false;
        const double v = Trim(text(name)).toDouble(&ok);
        if (!ok || v < 0) fail(ReportMessages::NotAMeasure(text(name), QLatin1String(name)));
        return v;
    }
    // Accepts true and false in either case and nothing else: "1" or "yes" is an error.
    bool boolean(const char* name, bool fallback) const
    {
        if (!has(name)) return fallback;
        const QString v = Trim(text(name));
        if (SameText(v, QStringLiteral("true"))) return true;
        if (SameText(v, QStringLiteral("false"))) return false;
        fail(ReportMessages::NotABoolean(v, QLatin1String(name)));
    }
    // The fallback is returned unchecked, so callers can pass an invalid QColor to mean that no
    // colour was given.
    QColor color(const char* name, const QColor& fallback) const
    {
        if (!has(name)) return fallback;
        const QColor c = QColor::fromString(Trim(text(name)));
        if (!c.isValid()) fail(ReportMessages::NotAColour(text(name)));
        return c;
    }
    // The fallback is for an absent attribute only; a word outside the list is an error.
    template <class E>
    E choice(const char* name, std::initializer_list<Choice<E>> choices, E fallback) const
    {
        if (!has(name)) return fallback;
        const QString v = Trim(text(name));
        for (const Choice<E>& c : choices)
            if (SameText(v, QLatin1String(c.text))) return c.value;
        fail(ReportMessages::NotAChoice(v, QLatin1String(name)));
    }

    // Names of bands and objects are unique in a template.
    QString uniqueName()
    {
        const QString name = required("name");
        // Bands and objects share one set of upper-cased keys, so a memo "DATA1" clashes with a
        // band "Data1". FindBand() relies on this when it stops at its first match.
        const QString key = UpperCase(name);
        if (names_.contains(key)) fail(ReportMessages::NameRepeated(name));
        names_.insert(key);
        return name;
    }

    // Turns a syntax error into a template error that has the XML line and names the owner, the
    // variable, band or memo the source belongs to.
    Expression expression(const QString& source, const QString& owner)
    {
        try {
            return Expression::Parse(source);
        } catch (const EReportSyntaxError& e) {
            fail(ReportMessages::BadExpression(owner, source, e.Message()));
        }
    }

    void readVariables()
    {
        while (xml_.readNextStartElement()) {
            if (xml_.name() == u"category") {
                attributes({"name"});
                // Taken before the inner loop, because readVariable() replaces the current
                // attributes. The name is optional.
                const QString category = text("name");
                while (xml_.readNextStartElement()) {
                    if (xml_.name() != u"variable") unknownElement();
                    readVariable(category);
                }
            } else if (xml_.name() == u"variable") {
                readVariable(QString());
            } else {
                unknownElement();
            }
        }
    }

    void readVariable(const QString& category)
    {
        attributes({"name", "value"});
        ReportVariable v;
        v.Name = required("name");
        v.Category = category;
        v.ValueText = text("value");
        // A blank value is allowed: the variable keeps its text and a default expression, and
        // nothing is parsed.
        if (!Trim(v.ValueText).isEmpty()) v.Value = expression(v.ValueText, v.Name);
        // Compares with all the variables read so far, so a name cannot be reused in another
        // category either.
        for (const ReportVariable& other : t_.Variables)
            if (SameText(other.Name, v.Name)) fail(ReportMessages::VariableRepeated(v.Name));
        t_.Variables.append(v);
        // Moves to the variable's end tag, as the callers' loops require. Anything inside the
        // element is ignored.
        xml_.skipCurrentElement();
    }

    void readDataSets()
    {
        while (xml_.readNextStartElement()) {
            if (xml_.name() != u"dataset") unknownElement();
            attributes({"name"});
            t_.DataSets.append(required("name"));
            xml_.skipCurrentElement();
        }
    }

    void readPage()
    {
        attributes({"width", "height", "orientation", "leftMargin", "topMargin", "rightMargin", "bottomMargin"});
        PageSettings& p = t_.Page;
        p.Width = number("width", p.Width);
        p.Height = number("height", p.Height);
        p.Landscape = choice<bool>("orientation", {{"portrait", false}, {"landscape", true}}, false);
        p.LeftMargin = number("leftMargin", p.LeftMargin);
        p.TopMargin = number("topMargin", p.TopMargin);
        p.RightMargin = number("rightMargin", p.RightMargin);
        p.BottomMargin = number("bottomMargin", p.BottomMargin);
        // Checked once all the page's attributes are in. Margins that leave exactly nothing are
        // refused too.
        if (p.BandWidth() <= 0 || p.SheetHeight() - p.TopMargin - p.BottomMargin <= 0)
            fail(ReportMessages::MarginsTooWide());
        while (xml_.readNextStartElement()) {
            if (xml_.name() != u"band") unknownElement();
            readBand();
        }
    }

    // Sides add up in any order, and "none" adds nothing without clearing what came before: "left
    // none" is still a left side. With no frame attribute the style keeps its default sides.
    FrameStyle frame() const
    {
        FrameStyle f;
        const QStringList sides = Trim(text("frame")).split(u' ', Qt::SkipEmptyParts);
        for (const QString& s : sides) {
            if (SameText(s, QStringLiteral("all"))) f.Left = f.Top = f.Right = f.Bottom = true;
            else if (SameText(s, QStringLiteral("left"))) f.Left = true;
            else if (SameText(s, QStringLiteral("top"))) f.Top = true;
            else if (SameText(s, QStringLiteral("right"))) f.Right = true;
            else if (SameText(s, QStringLiteral("bottom"))) f.Bottom = true;
            else if (!SameText(s, QStringLiteral("none"))) fail(ReportMessages::NotAFrameSide(s));
        }
        f.Width = number("frameWidth", f.Width);
        f.Color = color("frameColor", f.Color);
        return f;
    }

    void readBand()
    {
        // Read straight from the reader: the type decides which attribute list applies, and attrs_
        // still holds those of an earlier element.
        const QString typeName = Trim(xml_.attributes().value(QLatin1String("type")).toString());
        const BandKindName* kind = nullptr;
        for (const BandKindName& k : kBandKinds)
            if (SameText(typeName, QLatin1String(k.name))) kind = &k;
        if (!kind) fail(ReportMessages::UnknownBandType(typeName));

        const BandKind k = kind->kind;
        switch (k) {
        case BandKind::MasterData: attributes(kMasterAttributes); break;
        case BandKind::DetailData: attributes(kDetailAttributes); break;
        case BandKind::GroupHeader: attributes(kGroupHeaderAttributes); break;
        case BandKind::PageFooter: attributes(kPageFooterAttributes); break;
        // Page and column headers, group footers, children and the report summary.
        default: attributes(kBandAttributes); break;
        }

        Band b;
        b.Kind = k;
        b.Name = uniqueName();
        b.Height = number("height", 0);
        b.Stretched = boolean("stretched", false);
        b.Color = color("color", QColor());
        b.Frame = frame();
        b.OnBeforePrint = Trim(text("onBeforePrint"));
        // These flags are read for every kind. Where the kind does not allow one, the check above
        // has already refused it, so the getter returns false.
        b.StartNewPage = boolean("startNewPage", false);
        b.PrintIfDetailEmpty = boolean("printIfDetailEmpty", false);
        b.KeepWithData = boolean("keepWithData", false);
        b.ReprintOnNewPage = boolean("reprintOnNewPage", false);
        b.PrintChildIfInvisible = boolean("printChildIfInvisible", false);
        if (isData(k)) {
            // A made-up name that tells the outline text apart from the band in error messages. It
            // is not entered among the unique names.
            b.Outline.Name = b.Name + QStringLiteral(".outlineText");
            b.Outline.Text = text("outlineText");
            // Outline text may hold [expressions] just as a memo does.
            b.Outline.Parts = memoParts(b.Outline.Name, b.Outline.Text);
            b.DataSet = required("dataset");
            // Compares with the datasets read so far, without regard to case.
            if (!t_.DataSets.contains(b.DataSet, Qt::CaseInsensitive))
                fail(ReportMessages::BandDataSetNotListed(b.Name, b.DataSet));
        }
        if (k == BandKind::GroupHeader) {
            b.ConditionText = required("condition");
            b.Condition = expression(b.ConditionText, b.Name);
        }
        // One entry for every band, empty when it has no child, so that index i here is band i in
        // linkChildren(). Taken now because the objects below replace the attributes.
        childNames_.push_back(Trim(text("child")));

        while (xml_.readNextStartElement()) {
            if (xml_.name() == u"memo") b.Objects.emplace_back(readMemo());
            else if (xml_.name() == u"picture") b.Objects.emplace_back(readPicture());
            else if (xml_.name() == u"line") b.Objects.emplace_back(readLine());
            else unknownElement();
        }
        t_.Bands.push_back(std::move(b));
    }

    // Common to memos, pictures and lines; the caller has already checked the element's
    // attributes. It also registers the name, so a second call for the same object would report it
    // as repeated.
    void readGeometry(ObjectBase& o)
    {
        o.Name = uniqueName();
        o.Left = number("left", 0);
        o.Top = number("top", 0);
        o.Width = number("width", 0);
        o.Height = number("height", 0);
        o.Shift = choice<ShiftMode>("shift", {{"never", ShiftMode::Never}, {"always", ShiftMode::Always}, {"overlap", ShiftMode::WhenOverlapped}, {"rows", ShiftMode::Rows}},
                                    ShiftMode::Never);
    }

    MemoObject readMemo()
    {
        attributes({"name", "left", "top", "width", "height", "shift", "font", "size", "style", "fontColor", "halign", "valign",
                    "wordWrap", "stretch", "frame", "frameWidth", "frameColor", "fill", "displayFormat"});
        MemoObject m;
        readGeometry(m);
        m.Font.Name = text("font", m.Font.Name);
        m.Font.Size = number("size", m.Font.Size);
        // number() lets zero through, which is no size for a font.
        if (m.Font.Size <= 0) fail(ReportMessages::BadFontSize());
        // Letters in any order and either case: "bi" equals "IB". A blank between them is an
        // error.
        for (const QChar c : Trim(text("style"))) {
            switch (c.toUpper().unicode()) {
            case u'B': m.Font.Bold = true; break;
            case u'I': m.Font.Italic = true; break;
            case u'U': m.Font.Underline = true; break;
            default: fail(ReportMessages::UnknownFontStyle(c));
            }
        }
        m.Font.Color = color("fontColor", m.Font.Color);
        m.HAlignment = choice<HAlign>("halign", {{"left", HAlign::Left}, {"center", HAlign::Center}, {"right", HAlign::Right}}, HAlign::Left);
        m.VAlignment = choice<VAlign>("valign", {{"top", VAlign::Top}, {"center", VAlign::Center}, {"bottom", VAlign::Bottom}}, VAlign::Top);
        m.WordWrap = boolean("wordWrap", true);
        m.Stretch = choice<StretchMode>("stretch", {{"none", StretchMode::None}, {"grow", StretchMode::Grow}, {"band", StretchMode::Band}},
                                        StretchMode::None);
        m.Frame = frame();
        m.Fill = color("fill", QColor());
        m.DisplayFormat = Trim(text("displayFormat"));
        m.Text = xml_.readElementText(QXmlStreamReader::ErrorOnUnexpectedElement);
        // Checked before the text is split; otherwise a memo cut short by an XML error could be
        // reported as lacking a bracket.
        if (xml_.hasError()) fail(xml_.errorString());
        m.Parts = memoParts(m.Name, m.Text);
        return m;
    }

    // "Text [expr] text": literal parts and bracketed expressions.
    std::vector<MemoPart> memoParts(const QString& memo, const QString& s)
    {
        std::vector<MemoPart> parts;
        QString literal;
        int i = 0;
        while (i < s.size()) {
            // Only '[' starts an expression; a ']' outside one is ordinary text.
            if (s[i] != u'[') {
                literal += s[i++];
                continue;
            }
            // Find the matching ']', skipping quoted text and nested brackets.
            int depth = 0, j = i;
            // The quote character now open, or null. Brackets inside quotes don't count, so
            // ['a]b'] is one expression. A doubled quote closes and reopens at once, which changes
            // nothing.
            QChar quote;
            // Starts on the '[' itself, which brings depth to 1. An inner pair such as a[1] goes
            // to 2 and back, and only the outer ']' reaches 0.
            for (; j < s.size(); ++j) {
                const QChar c = s[j];
                if (!quote.isNull()) {
                    if (c == quote) quote = QChar();
                } else if (c == u'\'' || c == u'"') {
                    quote = c;
                } else if (c == u'[') {
                    ++depth;
                } else if (c == u']' && --depth == 0) {
                    break;
                }
            }
            // An unclosed quote ends up here too, as it hides every bracket after it.
            if (j >= s.size()) fail(ReportMessages::BracketMissing(memo, s));
            if (!literal.isEmpty()) parts.push_back({literal, {}});
            literal.clear();
            // The text between the brackets. In "No. [a] x", i is 4 and j is 6, so mid(5, 1) gives
            // "a", and the scan goes on at 7 with " x".
            parts.push_back({QString(), expression(s.mid(i + 1, j - i - 1), memo)});
            i = j + 1;
        }
        if (!literal.isEmpty()) parts.push_back({literal, {}});
        // A single memo or outline that reads it sets the flag for the whole template, and nothing
        // here clears it.
        for (const MemoPart& p : parts)
            if (p.Expr.Reads(QStringLiteral("TOTALPAGES#"))) t_.ReadsTotalPages = true;
        return parts;
    }

    PictureObject readPicture()
    {
        attributes({"name", "left", "top", "width", "height", "shift", "dataset", "field", "center", "keepAspect"});
        PictureObject p;
        readGeometry(p);
        p.DataSet = required("dataset");
        p.Field = required("field");
        // Works on the list as read so far, like the check for data bands.
        if (!t_.DataSets.contains(p.DataSet, Qt::CaseInsensitive))
            fail(ReportMessages::PictureDataSetNotListed(p.Name, p.DataSet));
        p.Center = boolean("center", p.Center);
        p.KeepAspect = boolean("keepAspect", p.KeepAspect);
        xml_.skipCurrentElement();
        return p;
    }

    LineObject readLine()
    {
        attributes({"name", "left", "top", "width", "height", "shift", "lineWidth", "color"});
        LineObject l;
        readGeometry(l);
        l.LineWidth = number("lineWidth", l.LineWidth);
        l.Color = color("color", l.Color);
        xml_.skipCurrentElement();
        return l;
    }

    // --- Band structure ---------------------------------------------------------------

    [[noreturn]] void structureError(const QString& message) const
    {
        // No line is given: the reader is already at the end of the document when bands are
        // linked.
        throw EReportError(ReportMessages::TemplateStructure(message));
    }

    // Walks the bands once in template order. Group headers wait in pendingHeaders until a data
    // band takes them, and that band's section then stays open for the footers right after it.
    void link()
    {
        linkChildren();
        std::vector<int> pendingHeaders;
        DataSection* open = nullptr;  // the section whose footers may follow now
        size_t footers = 0;
        // A negative slot means that no band of this kind has been seen yet.
        auto single = [&](int& slot, int i) {
            if (slot >= 0) structureError(ReportMessages::BandKindRepeated(kindName(t_.Bands[size_t(i)].Kind)));
            slot = i;
        };
        for (int i = 0; i < int(t_.Bands.size()); ++i) {
            const Band& b = t_.Bands[size_t(i)];
            // Children are reached through their parents. Skipping them here lets one stand
            // between a data band and its footers without closing the section.
            if (b.Kind == BandKind::Child) continue;
            if (b.Kind == BandKind::GroupFooter) {
                // Refuses a footer that follows no open section, and one more footer than the
                // section has headers.
                if (!open || footers >= open->GroupHeaders.size())
                    structureError(ReportMessages::FooterWithoutHeader(b.Name));
                // Footers come innermost first, headers outermost first. With headers at 2 and 3,
                // data at 4 and footers at 5 and 6, the first goes to slot 1 and the second to
                // slot 0. A lone footer belongs to the innermost group, and the outer slot stays
                // -1.
                open->GroupFooters[open->GroupHeaders.size() - 1 - footers++] = i;
                continue;
            }
            // Any other band ends the run of footers. It also drops the pointer before a push_back
            // below can move the sections it points into.
            open = nullptr;
            switch (b.Kind) {
            case BandKind::PageHeader: single(t_.PageHeader, i); break;
            case BandKind::ColumnHeader: single(t_.ColumnHeader, i); break;
            case BandKind::ReportSummary: single(t_.ReportSummary, i); break;
            case BandKind::PageFooter: single(t_.PageFooter, i); break;
            case BandKind::GroupHeader: pendingHeaders.push_back(i); break;
            default: {
                DataSection s;
                s.DataBand = i;
                s.GroupHeaders = std::move(pendingHeaders);
                s.GroupFooters.assign(s.GroupHeaders.size(), -1);
                // A moved-from vector is not certain to be empty, and the next data band must not
                // inherit these headers.
                pendingHeaders.clear();
                std::vector<DataSection>* list = &t_.Sections;
                // A detail goes under the latest master, together with the group headers pending
                // before it.
                if (b.Kind == BandKind::DetailData) {
                    if (t_.Sections.empty())
                        structureError(ReportMessages::DetailWithoutMaster(b.Name));
                    list = &t_.Sections.back().Details;
                }
                list->push_back(std::move(s));
                // Taken after the push_back, when the section is in its final place.
                open = &list->back();
                footers = 0;
            }
            }
        }
        // Headers still waiting at the end have no data band to group.
        if (!pendingHeaders.empty())
            structureError(ReportMessages::HeaderWithoutData(t_.Bands[size_t(pendingHeaders.front())].Name));
    }

    void linkChildren()
    {
        // For each band, the band that named it as its child, or -1. It is used to refuse a second
        // parent.
        std::vector<int> parents(t_.Bands.size(), -1);
        for (size_t i = 0; i < t_.Bands.size(); ++i) {
            const QString& name = childNames_[i];
            if (name.isEmpty()) continue;
            // A child may come before or after its parent in the template, so names are resolved
            // only once all bands are read.
            const int c = t_.FindBand(name);
            if (c < 0 || t_.Bands[size_t(c)].Kind != BandKind::Child)
                structureError(ReportMessages::ChildNotAChild(name, t_.Bands[i].Name));
            if (parents[size_t(c)] >= 0)
                structureError(ReportMessages::ChildOfTwo(name));
            parents[size_t(c)] = int(i);
            t_.Bands[i].Child = c;
        }
        // A chain of children that comes back to itself would never end.
        for (size_t i = 0; i < t_.Bands.size(); ++i) {
            size_t steps = 0;
            // Without a loop a chain has fewer steps than there are bands, so exceeding that
            // number proves one. With two children that name each other, the third step exceeds 2.
            for (int c = t_.Bands[i].Child; c >= 0; c = t_.Bands[size_t(c)].Child)
                if (++steps > t_.Bands.size()) structureError(ReportMessages::ChildOfItself(t_.Bands[i].Name));
        }
    }

    static QString kindName(BandKind k)
    {
        for (const BandKindName& n : kBandKinds)
            if (n.kind == k) return QLatin1String(n.name);
        return {};
    }

    QXmlStreamReader xml_;
    QXmlStreamAttributes attrs_;
    ReportTemplate t_;
    QSet<QString> names_;
    std::vector<QString> childNames_;
};

}  // namespace

// Ignores case and returns -1 when no band has the name.
int ReportTemplate::FindBand(const QString& name) const
{
    for (size_t i = 0; i < Bands.size(); ++i)
        if (SameText(Bands[i].Name, name)) return int(i);
    return -1;
}

ReportTemplate LoadTemplateXml(const QString& xml) { return Loader(xml).run(); }

ReportTemplate LoadTemplateFile(const QString& fileName)
{
    QFile f(fileName);
    if (!f.open(QIODevice::ReadOnly))
        throw EReportError(ReportMessages::TemplateNotOpened(fileName, f.errorString()));
    // The bytes are decoded as UTF-8 before the XML reader sees them, so an encoding named in the
    // file's XML declaration has no effect. Template files have to be UTF-8.
    return LoadTemplateXml(QString::fromUtf8(f.readAll()));
}
