#pragma once
// An ordered list of texts, as the runtime's string list: lines may repeat or be empty.
#include <QString>
#include <QStringList>

class StringList {
public:
    StringList() = default;
    StringList(std::initializer_list<QString> lines) : lines_(lines) {}
    explicit StringList(const QStringList& lines) : lines_(lines) {}

    int Count() const { return int(lines_.size()); }
    bool IsEmpty() const { return lines_.isEmpty(); }
    int Add(const QString& line) { lines_.append(line); return int(lines_.size()) - 1; }
    void AddStrings(const StringList& other) { lines_.append(other.lines_); }
    void Insert(int index, const QString& line);
    void Delete(int index);
    void Clear() { lines_.clear(); }
    int IndexOf(const QString& line) const;  // case-insensitive, as the runtime's list
    const QString& operator[](int index) const;
    const QString& Strings(int index) const { return (*this)[index]; }
    void SetStrings(int index, const QString& line);

    // Every line followed by CR LF.
    QString Text() const;
    // Splits at CR LF, CR or LF; a final line break adds no empty line.
    void SetText(const QString& text);

    const QStringList& lines() const { return lines_; }
    bool operator==(const StringList& other) const { return lines_ == other.lines_; }

private:
    void check(int index) const;
    QStringList lines_;
};
