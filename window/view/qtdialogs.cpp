/*
 * Adapts the program's Dialogs interface to Qt. The program's pipe-separated filters and default
 * extensions are converted by qtFilter and qtSuffix and run in a modal QFileDialog, and messages
 * and the two questions appear as modal QMessageBoxes. Every box is parented to parent_, which
 * stays null until setParent is called. Results come back as std::string, std::optional or the
 * program's choice enums, so callers see no Qt types.
 */
#include "window/view/qtdialogs.h"

#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QStringList>

namespace glint {

QString qtFilter(const std::string& filter) {
    // Qt reads the patterns from the last parentheses of each filter, so every filter ends with
    // exactly the patterns that apply: the description's own list is replaced by the real one.
    static const QRegularExpression ownPatterns(QStringLiteral(R"(\s*\([^()]*\)\s*$)"));
    // A trailing "|" leaves a last empty part with no partner, and the loop condition drops it.
    // "Animations (*.led)|*.led|" splits into three parts and yields one pair.
    const QStringList parts = QString::fromStdString(filter).split('|');
    QStringList out;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        QStringList patterns;
        // Patterns within a pair are separated by ';', and empty pieces are skipped.
        for (QString pattern : parts[i + 1].split(';', Qt::SkipEmptyParts)) {
            pattern = pattern.trimmed();
            if (pattern == "*.*") pattern = "*";  // "all files", also those without a dot
            if (!pattern.isEmpty()) patterns << pattern;
        }
        // A pair without any usable pattern is left out entirely.
        if (patterns.isEmpty()) continue;
        QString description = parts[i].trimmed();
        description.remove(ownPatterns);
        // A description that is empty once its own list is removed falls back to the patterns
        // themselves.
        if (description.isEmpty()) description = patterns.join(' ');
        out << description + " (" + patterns.join(' ') + ")";
    }
    // Qt separates name filters with ";;".
    return out.join(";;");
}

QString qtSuffix(const std::string& defaultExtension) {
    QString suffix = QString::fromStdString(defaultExtension).trimmed();
    while (suffix.startsWith('*') || suffix.startsWith('.')) suffix.remove(0, 1);
    return suffix;
}

namespace {

std::optional<std::string> runFileDialog(QWidget* parent, const FileRequest& request, bool save) {
    QFileDialog dialog(parent);
    dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    dialog.setNameFilter(qtFilter(request.filter));
    const QString suffix = qtSuffix(request.defaultSuffix);
    // An empty suffix leaves the dialog without a default suffix.
    if (!suffix.isEmpty() && suffix != "*") dialog.setDefaultSuffix(suffix);
    // A blank initial name (the program passes one blank) leaves the name field empty.
    const QString initial = QString::fromStdString(request.initialName).trimmed();
    if (!initial.isEmpty()) dialog.selectFile(initial);
    // Cancelling or getting no selection gives nullopt.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
    // Only the first selected file is returned. The save dialog uses AnyFile, so the name given
    // there need not exist yet.
    return dialog.selectedFiles().first().toStdString();
}

}  // namespace

std::optional<std::string> QtDialogs::openFile(const FileRequest& request) {
    return runFileDialog(parent_, request, false);
}

std::optional<std::string> QtDialogs::saveFile(const FileRequest& request) {
    return runFileDialog(parent_, request, true);
}

void QtDialogs::message(const std::string& title, const std::string& text, MessageIcon icon) {
    QMessageBox::Icon qicon = QMessageBox::NoIcon;
    // MessageIcon::None keeps NoIcon.
    switch (icon) {
        case MessageIcon::None:
            break;
        case MessageIcon::Information:
            qicon = QMessageBox::Information;
            break;
        case MessageIcon::Warning:
            qicon = QMessageBox::Warning;
            break;
        case MessageIcon::Critical:
            qicon = QMessageBox::Critical;
            break;
    }
    QMessageBox box(qicon, QString::fromStdString(title), QString::fromStdString(text), QMessageBox::Ok,
                    parent_);
    box.exec();
}

SaveChoice QtDialogs::askSaveChanges(const std::string& action) {
    QMessageBox box(QMessageBox::Warning, QString::fromStdString(action),
                    QStringLiteral("The animation has unsaved changes. Save them first?"),
                    QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, parent_);
    box.setDefaultButton(QMessageBox::Save);
    box.setEscapeButton(QMessageBox::Cancel);
    // Escape is mapped to Cancel, and any result other than Save or Discard also counts as Cancel.
    switch (box.exec()) {
        case QMessageBox::Save:
            return SaveChoice::Save;
        case QMessageBox::Discard:
            return SaveChoice::Discard;
        default:
            return SaveChoice::Cancel;
    }
}

RecoveryChoice QtDialogs::offerRecovery(const std::string& text) {
    QMessageBox box(QMessageBox::Question, QStringLiteral("Unsaved work"), QString::fromStdString(text),
                    QMessageBox::NoButton, parent_);
    QPushButton* restore = box.addButton(QStringLiteral("Restore"), QMessageBox::AcceptRole);
    QPushButton* discard = box.addButton(QMessageBox::Discard);
    box.setDefaultButton(restore);
    box.exec();
    // Only an explicit Discard drops the work; closing the box keeps it.
    return box.clickedButton() == discard ? RecoveryChoice::Discard : RecoveryChoice::Restore;
}

}  // namespace glint
