#pragma once

#include <QWidget>

#include "core/services.h"

namespace glint {

// The standard open and save dialogs and message boxes, parented to the main window.
class QtDialogs : public Dialogs {
public:
    void setParent(QWidget* parent) { parent_ = parent; }
    std::optional<std::string> openFile(const FileRequest& request) override;
    std::optional<std::string> saveFile(const FileRequest& request) override;
    void message(const std::string& title, const std::string& text, MessageIcon icon) override;
    SaveChoice askSaveChanges(const std::string& action) override;
    RecoveryChoice offerRecovery(const std::string& text) override;

private:
    QWidget* parent_ = nullptr;
};

// The program's filter, pairs of description and patterns each ending with "|", as Qt name
// filters: "Animations (*.led)|*.led|All files(*.*)|*.*|" -> "Animations (*.led);;All files (*)".
QString qtFilter(const std::string& filter);

// A default extension such as "*.led", ".led" or "led" as the suffix Qt appends: "led".
QString qtSuffix(const std::string& defaultExtension);

}  // namespace glint
