#pragma once

#include <QList>
#include <QString>

class QAction;
class QWidget;

namespace glint {

// The "Using glintboard" section of the README (built into the program with its screenshots), as
// Markdown: from its heading to the next heading of the same level.
QString userGuideMarkdown();
// The section out of a whole README text; empty when it has no such section.
QString guideSection(const QString& readme);

// Help ▸ User guide: a window showing the guide.
void showUserGuide(QWidget* parent);
// Help ▸ Keyboard shortcuts: every item of the menus that has keys, with its keys.
void showShortcutSheet(QWidget* parent, const QList<QAction*>& actions);

}  // namespace glint
