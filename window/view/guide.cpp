/*
 * Builds the two Help windows: the user guide, cut from the README built in as a Qt resource, and
 * a shortcut table. The table is filled from the menu actions plus fixed rows for the grid's own
 * keys. Both windows go through makeDialog, which wraps the body widget with a Close button in a
 * dialog that deletes itself on close. Both are shown without blocking, so the caller keeps no
 * pointer to them.
 */
#include "window/view/guide.h"

#include <QAction>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFile>
#include <QHeaderView>
#include <QTableWidget>
#include <QTextBrowser>
#include <QVBoxLayout>
#include <utility>

namespace glint {
namespace {

const QString kHeading = QStringLiteral("## Using glintboard");

// The layout reparents body into the dialog, so the dialog owns it. The Close button's rejected
// signal closes the dialog, and WA_DeleteOnClose then frees it.
QDialog* makeDialog(QWidget* parent, const QString& title, const QString& name, QWidget* body) {
    auto* dialog = new QDialog(parent);
    dialog->setObjectName(name);
    dialog->setWindowTitle(title);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    auto* layout = new QVBoxLayout(dialog);
    layout->addWidget(body);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, dialog);
    QObject::connect(buttons, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
    layout->addWidget(buttons);
    return dialog;
}

}  // namespace

QString guideSection(const QString& readme) {
    const qsizetype start = readme.indexOf(kHeading);
    // A README without the heading yields an empty string.
    if (start < 0) return {};
    // The search starts after the heading so it cannot find itself. Requiring "\n## " matches only
    // a second-level heading at the start of a line. The length keeps the newline before the next
    // heading: start 100 and next 400 give 301 characters. With no later heading, -1 takes the
    // rest of the text.
    const qsizetype next = readme.indexOf(QStringLiteral("\n## "), start + kHeading.size());
    return readme.mid(start, next < 0 ? -1 : next + 1 - start);
}

QString userGuideMarkdown() {
    QFile readme(QStringLiteral(":/guide/README.md"));
    // An unreadable resource gives an empty guide rather than an error.
    if (!readme.open(QIODevice::ReadOnly)) return {};
    return guideSection(QString::fromUtf8(readme.readAll()));
}

void showUserGuide(QWidget* parent) {
    auto* text = new QTextBrowser;
    text->setObjectName("GuideText");
    text->setOpenExternalLinks(true);
    // Relative image links in the Markdown are resolved against this resource folder.
    text->setSearchPaths({QStringLiteral(":/guide")});  // the screenshots under docs/
    text->setMarkdown(userGuideMarkdown());
    QDialog* dialog = makeDialog(parent, QObject::tr("User guide"), "UserGuide", text);
    dialog->resize(720, 640);
    dialog->show();
}

void showShortcutSheet(QWidget* parent, const QList<QAction*>& actions) {
    auto* table = new QTableWidget(0, 2);
    table->setObjectName("ShortcutTable");
    table->setHorizontalHeaderLabels({QObject::tr("Command"), QObject::tr("Keys")});
    table->verticalHeader()->hide();
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    for (QAction* action : actions) {
        // Actions without keys are left out. An action with several shortcuts gets them all on one
        // row, comma-joined in the platform's native notation.
        if (action->shortcuts().isEmpty()) continue;
        QStringList keys;
        for (const QKeySequence& key : action->shortcuts()) keys << key.toString(QKeySequence::NativeText);
        const int row = table->rowCount();
        table->insertRow(row);
        // The mnemonic marker is stripped, so "&Open" shows as "Open".
        table->setItem(row, 0, new QTableWidgetItem(action->text().remove('&')));
        table->setItem(row, 1, new QTableWidgetItem(keys.join(QStringLiteral(", "))));
    }
    // The grid's own keys, once it has the focus (Tab moves there).
    const std::pair<QString, QString> gridKeys[] = {
        {QObject::tr("Move the grid's cell cursor (grid reached with Tab)"), QObject::tr("Arrow keys")},
        {QObject::tr("Toggle the cell under the cursor"), QObject::tr("Space, Enter")},
    };
    // These keys are handled by the grid widget itself, not by actions, so they are appended as
    // fixed rows after the menu items.
    for (const auto& [what, keys] : gridKeys) {
        const int row = table->rowCount();
        table->insertRow(row);
        table->setItem(row, 0, new QTableWidgetItem(what));
        table->setItem(row, 1, new QTableWidgetItem(keys));
    }
    table->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    QDialog* dialog = makeDialog(parent, QObject::tr("Keyboard shortcuts"), "ShortcutSheet", table);
    dialog->resize(460, 620);
    dialog->show();
}

}  // namespace glint
