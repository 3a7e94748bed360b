#pragma once
// A configuration file (.vae) dropped onto the main window is loaded as
// "Konfiguration laden" loads it, the question before unwritten edits are
// replaced included. Only one local file ending in .vae is taken.
#include <QObject>
#include <QString>

class QMimeData;
class QWidget;

namespace gnx::gui {

struct Editor;

class FileDrop : public QObject {
    Q_OBJECT
public:
    // Makes window take drops and watches them.
    FileDrop(Editor& ed, QWidget* window);
    // The file a drop of these data would load; empty when it loads none.
    static QString dropped_configuration(const QMimeData* data);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    Editor& ed_;
};

}  // namespace gnx::gui
