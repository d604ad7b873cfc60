/*
 * Builds the pages of a report by walking its data sections row by row and laying out their bands
 * one under another. run() checks the template, runs the main script block and then drives the
 * sections; runSection decides which group bands, rows and details come, emitBand whether a band
 * fits, and place puts its objects on the last page. Expressions and layout call back into the
 * same object for values, texts and pictures. Page breaks hang on shared state: cursor_, bottom_,
 * fresh_, the headings in pending_ and the sections in running_.
 */
#include "ReportEngine.h"
#include "BandLayout.h"
#include "ReportError.h"
#include "ReportMessages.h"
#include "TextLayout.h"
#include "rtl/FormatSettings.h"
#include "rtl/Text.h"

#include <QHash>
#include <algorithm>

namespace {

bool isNumber(const Variant& v) { return v.type() == Variant::Type::Integer || v.type() == Variant::Type::Float; }

class Preparation : public ExpressionScope, public BandContent {
public:
    // Numbering goes on after the pages already in `out`. The time is taken once, so DATE and TIME
    // stay the same through the whole pass.
    Preparation(const ReportTemplate& t, const ReportHost& host, PreparedReport& out, int totalPages)
        : t_(t), host_(host), out_(out), totalPages_(totalPages), pageNo_(int(out.Pages.size())),
          start_(QDateTime::currentDateTime())
    {
    }

    void run()
    {
        check();
        inContext([] { return ReportMessages::InMainBlock(); }, [&] { t_.Script.RunMain(*this); });
        startPage();
        for (const DataSection& s : t_.Sections) runSection(s, true);
        if (t_.ReportSummary >= 0) printBand(t_.ReportSummary);
        endPage();
    }

    // --- ExpressionScope --------------------------------------------------------------

    Variant FieldValue(const QString& dataSet, const QString& field) override
    {
        ReportData* d = data(dataSet);
        checkField(d, dataSet, field);
        // An empty data set has no row to read and gives Null, while an unknown field is an error
        // even then.
        return d->IsEmpty() ? Variant() : d->FieldValue(field);
    }

    // Names are tried in order: the four built-in ones, the host, then the template's variables.
    // The host therefore cannot replace PAGE#, but it can override a declared variable by giving a
    // value that is not Null.
    Variant Value(const QString& name) override
    {
        if (SameText(name, QStringLiteral("PAGE#"))) return Variant(pageNo_);
        if (SameText(name, QStringLiteral("TOTALPAGES#"))) return Variant(totalPages_);
        if (SameText(name, QStringLiteral("DATE"))) return Variant(QDateTime(start_.date(), QTime(0, 0)));
        if (SameText(name, QStringLiteral("TIME"))) return Variant(FormatDateTime(formatSettings().LongTimeFormat, start_));
        Variant value;
        if (host_.GetValue) host_.GetValue(name, value);
        if (!value.IsNull()) return value;
        for (const ReportVariable& v : t_.Variables) {
            if (v.Name != name) continue;
            inContext([&] { return ReportMessages::InVariable(v.Name, v.ValueText); }, [&] { value = v.Value.Evaluate(*this); });
            return value;
        }
        throw EReportError(ReportMessages::UnknownVariable(name));
    }

    int Count(const QString& bandName) override
    {
        const int b = t_.FindBand(bandName);
        if (b < 0 || (t_.Bands[size_t(b)].Kind != BandKind::MasterData && t_.Bands[size_t(b)].Kind != BandKind::DetailData))
            throw EReportError(ReportMessages::CountNeedsDataBand(bandName));
        // A row is counted after its band and child bands are out: a footer after 3 rows reads 3,
        // and so does the fourth row's own band. The count is not reset between groups or master
        // rows.
        return counts_.value(b);
    }

    Variant CallFunction(const QString& name, const QList<Variant>& args) override
    {
        const int arity = host_.FunctionArity ? host_.FunctionArity(name) : -1;
        if (arity < 0) throw EReportError(ReportMessages::UnknownFunction(name));
        if (arity != args.size())
            throw EReportError(ReportMessages::FunctionArguments(name, arity, args.size()));
        return host_.CallFunction(name, args);
    }

    // --- BandContent --------------------------------------------------------------------

    TextLayout::BrokenText MemoLines(const MemoObject& memo) override
    {
        // A report breaks the same texts in the same memos over and over
        // (titles, catalogue names, values): each is broken and measured once.
        const QString text = MemoText(memo);
        // Font, width and wrapping belong to the memo, so within one memo the text alone decides
        // the result. The memo's address is the key, so the template must not change or move
        // during the pass.
        QHash<QString, TextLayout::BrokenText>& done = lines_[&memo];
        if (const auto it = done.constFind(text); it != done.cend()) return *it;
        return *done.insert(text, TextLayout::BreakLines(text, memo.Font, memo.Width, memo.WordWrap));
    }

    QString MemoText(const MemoObject& memo)
    {
        QString text;
        inContext([&] { return ReportMessages::InMemo(memo.Name, memo.Text); }, [&] {
            for (const MemoPart& part : memo.Parts) {
                if (part.Expr.IsEmpty()) {
                    text += part.Literal;
                    continue;
                }
                QString dataSet, field;
                // A plain field in a memo without a display format shows the data set's own text;
                // other expressions are evaluated. The memo's format applies to numbers alone, so
                // a date or a text goes through AsString.
                if (memo.DisplayFormat.isEmpty() && part.Expr.IsField(&dataSet, &field)) {
                    ReportData* d = data(dataSet);
                    checkField(d, dataSet, field);
                    if (!d->IsEmpty()) text += d->FieldText(field);
                    continue;
                }
                const Variant v = part.Expr.Evaluate(*this);
                text += !memo.DisplayFormat.isEmpty() && isNumber(v) ? FormatNumberSpec(memo.DisplayFormat, v.AsFloat()) : v.AsString();
            }
        });
        return text;
    }

    QImage Picture(const PictureObject& picture) override
    {
        QImage image;
        inContext([&] { return ReportMessages::InObject(picture.Name); }, [&] {
            const Variant v = FieldValue(picture.DataSet, picture.Field);
            if (v.IsNull()) return;
            const QByteArray bytes = v.AsBlob();
            if (bytes.isEmpty()) return;
            // The same picture on every page (a company's logo) is decoded once, and its pages share it.
            auto& [lastBytes, lastImage] = pictures_[&picture];
            // Only the last picture of each object is kept, so pictures that differ from row to
            // row do not pile up here.
            if (!lastImage.isNull() && lastBytes == bytes) {
                image = lastImage;
                return;
            }
            if (!image.loadFromData(bytes))
                throw EReportError(ReportMessages::PictureNotReadable(picture.Field, picture.DataSet));
            lastBytes = bytes;
            lastImage = image;
        });
        return image;
    }

private:
    // EReportErrors raised while working on `what()` say so, the innermost
    // object only; any other exception (a handler's, a data set's) passes
    // unchanged. The description is made only for an error.
    template <class W, class F>
    void inContext(W&& what, F&& f)
    {
        try {
            f();
        } catch (EReportError& e) {
            // An error in a variable used by a memo gets the variable's context; the memo's level
            // then finds one there and adds nothing. The bare throw keeps the exception's own
            // type.
            if (e.Contexts().isEmpty()) e.AddContext(ReportMessages::PreparingIn(what()));
            throw;
        }
    }

    // Everything that can be checked before a row is read.
    void check()
    {
        t_.Script.Check([this](const QString& name) { return host_.FunctionArity ? host_.FunctionArity(name) : -1; });
        for (const Band& b : t_.Bands) {
            if (!b.OnBeforePrint.isEmpty() && !t_.Script.HasProcedure(b.OnBeforePrint))
                throw EReportError(ReportMessages::BandProcedureMissing(b.Name, b.OnBeforePrint));
            // Called for its errors: a missing data set is reported before the first page is
            // started.
            if (!b.DataSet.isEmpty()) data(b.DataSet);
        }
    }

    ReportData* data(const QString& userName)
    {
        if (!t_.DataSets.contains(userName, Qt::CaseInsensitive))
            throw EReportError(ReportMessages::DataSetNotListed(userName));
        ReportData* d = host_.DataSet ? host_.DataSet(userName) : nullptr;
        if (!d) throw EReportError(ReportMessages::DataSetNotFound(userName));
        return d;
    }

    static void checkField(ReportData* d, const QString& dataSet, const QString& field)
    {
        if (!d->HasField(field)) throw EReportError(ReportMessages::FieldNotInDataSet(dataSet, field));
    }

    const Band& band(int i) const { return t_.Bands[size_t(i)]; }

    // --- Pages --------------------------------------------------------------------------

    void startPage()
    {
        const PageSettings& p = t_.Page;
        PreparedPage page;
        page.Size = QSizeF(p.SheetWidth(), p.SheetHeight());
        out_.Pages.append(page);
        ++pageNo_;
        cursor_ = p.TopMargin;
        pending_.clear();
        // On a 297 mm sheet with a bottom margin of 10 and a footer of 15, bands may reach down to
        // 272.
        bottom_ = p.SheetHeight() - p.BottomMargin - (t_.PageFooter >= 0 ? band(t_.PageFooter).Height : 0);
        for (int b : {t_.PageHeader, t_.ColumnHeader}) {
            if (b < 0) continue;
            beforePrint(b);
            place(layout(b));
            // Children are placed directly and not through emitBand, whose fit test could start
            // another page from within this one.
            for (int c = band(b).Child; c >= 0; c = band(c).Child) {
                beforePrint(c);
                place(layout(c));
            }
        }
        fresh_ = true;
    }

    void endPage()
    {
        if (t_.PageFooter < 0) return;
        beforePrint(t_.PageFooter);
        BandInstance footer = layout(t_.PageFooter);
        // Uses the height as laid out, so the footer ends on the bottom margin wherever the bands
        // stopped.
        cursor_ = t_.Page.SheetHeight() - t_.Page.BottomMargin - footer.Height;
        place(std::move(footer));
    }

    void newPage()
    {
        // The footer goes first, while pageNo_ and the last page are still those of the page being
        // closed.
        endPage();
        startPage();
    }

    BandInstance layout(int b) { return LayoutBand(band(b), t_.Page.BandWidth(), *this); }

    void place(BandInstance instance)
    {
        Translate(instance.Objects, QPointF(t_.Page.LeftMargin, cursor_));
        out_.Pages.last().Objects.append(instance.Objects);
        cursor_ += instance.Height;
    }

    // --- Bands -------------------------------------------------------------------------

    void beforePrint(int b)
    {
        // Laying a band out again after a page break, or repeating it as a heading there, does not
        // run its procedure again.
        const QString& procedure = band(b).OnBeforePrint;
        if (procedure.isEmpty()) return;
        inContext([&] { return ReportMessages::InProcedure(procedure); }, [&] { t_.Script.Run(procedure, *this); });
    }

    void printBand(int b)
    {
        beforePrint(b);
        emitBand(b);
    }

    static bool isDataBand(const Band& b) { return b.Kind == BandKind::MasterData || b.Kind == BandKind::DetailData; }

    // Lays the band out where it fits, then its child chain.
    void emitBand(int b)
    {
        // On a fresh page the band already starts one; breaking again would leave a page without
        // bands.
        if (band(b).StartNewPage && !fresh_) newPage();
        BandInstance instance = layout(b);
        // A band taller than the page is placed anyway once the page is fresh, as no further break
        // would make it fit. The small tolerance absorbs rounding in the sums of heights.
        if (!fresh_ && cursor_ + instance.Height > bottom_ + 1e-6) {
            if (isDataBand(band(b)) || band(b).KeepWithData) continueOnNewPage(b);
            else newPage();
            instance = layout(b);  // page-dependent values of the new page
        }
        // Taken after any page break and before place moves the cursor, so the outline leads to
        // the band's upper edge.
        const double top = cursor_;
        placeBand(b, std::move(instance));
        if (!band(b).Outline.Text.isEmpty())
            out_.Outline.append({Trim(MemoText(band(b).Outline)), int(out_.Pages.size()) - 1, top});
        if (band(b).Child >= 0) printBand(band(b).Child);
    }

    void placeBand(int b, BandInstance instance)
    {
        const PlacedAt at{b, out_.Pages.last().Objects.size()};
        place(std::move(instance));
        fresh_ = false;
        // A band without KeepWithData settles the headings above it: they stay on this page.
        if (band(b).KeepWithData) pending_.push_back(at);
        else pending_.clear();
    }

    // Band `next`, a data row or a heading, goes to a new page: the headings
    // waiting for a row go with it, under the headings its section repeats
    // that come before them.
    void continueOnNewPage(int next)
    {
        std::vector<int> moving;
        if (!pending_.empty()) {
            QList<PlacedObject>& objects = out_.Pages.last().Objects;
            // From the first waiting heading on, the objects are those of waiting headings, since
            // another band would have cleared the list. The band numbers are saved before newPage,
            // which clears pending_.
            objects.erase(objects.begin() + pending_.front().FirstObject, objects.end());
            for (const PlacedAt& p : pending_) moving.push_back(p.Band);
        }
        newPage();
        // With bands 2, 5 and 6 to repeat and 6 waiting, the loop places 2 and 5 and stops at 6,
        // which then comes from `moving`. Without the stop it would be printed twice.
        const int first = moving.empty() ? next : moving.front();
        if (!running_.empty())
            for (int b : running_.back().Repeat()) {
                if (b == first) break;
                placeBand(b, layout(b));
            }
        for (int b : moving) placeBand(b, layout(b));
    }

    Variant groupValue(int header)
    {
        Variant v;
        inContext([&] { return ReportMessages::InCondition(band(header).Name, band(header).ConditionText); },
                  [&] { v = band(header).Condition.Evaluate(*this); });
        return v;
    }

    void closeGroups(const DataSection& s, size_t downTo)
    {
        // Goes from the innermost group outwards: with 3 groups and downTo 1, footers 2 and 1 are
        // printed.
        for (size_t g = s.GroupHeaders.size(); g-- > downTo;)
            if (s.GroupFooters[g] >= 0) printBand(s.GroupFooters[g]);
    }

    bool detailsEmpty(const DataSection& s)
    {
        for (const DataSection& d : s.Details)
            if (!data(band(d.DataBand).DataSet)->IsEmpty()) return false;
        return true;
    }

    void runSection(const DataSection& s, bool master)
    {
        const Band& dataBand = band(s.DataBand);
        ReportData* d = data(dataBand.DataSet);
        std::vector<Variant> groups(s.GroupHeaders.size());
        bool anyRow = false;
        // Filled in before the first row, since a nested runSection adds to the vector and may
        // move this entry.
        Running& running = running_.emplace_back();
        for (const PlacedAt& p : pending_) running.Lead.push_back(p.Band);
        for (int h : s.GroupHeaders)
            if (band(h).ReprintOnNewPage)
                for (int c = h; c >= 0; c = band(c).Child) running.Headers.push_back(c);
        const struct Pop {
            std::vector<Running>& r;
            ~Pop() { r.pop_back(); }
        } pop{running_};
        for (d->First(); !d->Eof(); d->Next()) {
            // The number of groups stands for no change. On the first row it is 0, which opens
            // every group.
            size_t changed = anyRow ? s.GroupHeaders.size() : 0;
            std::vector<Variant> now(s.GroupHeaders.size());
            for (size_t g = 0; g < s.GroupHeaders.size(); ++g) {
                now[g] = groupValue(s.GroupHeaders[g]);
                // The outermost change decides: from A, 1, x to A, 2, x the index is 1, so the
                // second and third groups close and open again though x is the same. The remaining
                // values are still evaluated, to compare the next row with.
                if (changed == s.GroupHeaders.size() && (now[g] != groups[g])) changed = g;
            }
            if (anyRow) closeGroups(s, changed);
            for (size_t g = changed; g < s.GroupHeaders.size(); ++g) printBand(s.GroupHeaders[g]);
            groups = std::move(now);
            anyRow = true;

            // Comes before the skip below, so the procedure also runs for master rows that are
            // then left out; those rows are not counted.
            beforePrint(s.DataBand);
            if (master && !dataBand.PrintIfDetailEmpty && !s.Details.empty() && detailsEmpty(s)) continue;
            emitBand(s.DataBand);
            ++counts_[s.DataBand];
            for (const DataSection& detail : s.Details) runSection(detail, false);
            // Progress follows the rows of the first section; an unknown row count of -1 is passed
            // on as 0.
            if (master && &s == &t_.Sections.front() && host_.Progress &&
                !host_.Progress(counts_.value(s.DataBand), std::max(0, d->RowCount())))
                throw EReportCancelled();
        }
        if (anyRow) {
            closeGroups(s, 0);
            return;
        }
        // The headings before an empty section are its own: nothing to keep them with.
        pending_.clear();
        // Without rows no group header or footer is printed, only the child of a footer that asks
        // for it, innermost first.
        for (size_t g = s.GroupFooters.size(); g-- > 0;) {
            const int footer = s.GroupFooters[g];
            if (footer >= 0 && band(footer).PrintChildIfInvisible && band(footer).Child >= 0) printBand(band(footer).Child);
        }
    }

    const ReportTemplate& t_;
    const ReportHost& host_;
    PreparedReport& out_;
    const int totalPages_;
    int pageNo_;
    const QDateTime start_;
    // Where the next band goes, in mm from the sheet's top.
    double cursor_ = 0;
    double bottom_ = 0;
    bool fresh_ = true;
    QHash<int, int> counts_;  // rows printed, by data band
    QHash<const MemoObject*, QHash<QString, TextLayout::BrokenText>> lines_;  // broken texts, by memo and text
    QHash<const PictureObject*, std::pair<QByteArray, QImage>> pictures_;  // the last picture of each

    // A heading placed on the current page since the last data row.
    struct PlacedAt {
        int Band;
        qsizetype FirstObject;  // its first object on the page
    };
    std::vector<PlacedAt> pending_;

    // What a data section in progress repeats on a new page.
    struct Running {
        std::vector<int> Lead;     // the headings it started under
        std::vector<int> Headers;  // its reprinted group headers with their children, outermost first
        std::vector<int> Repeat() const
        {
            std::vector<int> all = Lead;
            all.insert(all.end(), Headers.begin(), Headers.end());
            return all;
        }
    };
    std::vector<Running> running_;  // innermost last
};

}  // namespace

void PrepareReportPages(const ReportTemplate& report, const ReportHost& host, PreparedReport& out, int totalPages)
{
    // The caches live for this one pass. If it throws, `out` keeps the pages made so far, so a
    // caller that wants its old pages back passes a copy.
    Preparation(report, host, out, totalPages).run();
}
