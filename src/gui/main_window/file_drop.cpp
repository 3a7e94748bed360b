/*
 * Watches the main window's drag and drop events and hands one accepted file to
 * load_configuration_from once the drop is over. The same check decides during the drag and at the
 * drop, so the cursor promises only what will be taken.
 */
#include "main_window/file_drop.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QMimeData>
#include <QTimer>
#include <QUrl>
#include <QWidget>

#include "main_window/actions.h"
#include "editor/editor.h"

namespace gnx::gui {

// The window is the parent, so Qt deletes this filter along with it.
FileDrop::FileDrop(Editor& ed, QWidget* window) : QObject(window), ed_(ed)
{
    window->setAcceptDrops(true);
    window->installEventFilter(this);
}

QString FileDrop::dropped_configuration(const QMimeData* data)
{
    if (!data || !data->hasUrls() || data->urls().size() != 1) return {};
    const QUrl url = data->urls().front();
    if (!url.isLocalFile()) return {};
    const QString path = url.toLocalFile();
    // Only the part after the last dot counts: plant.1.VAE is taken, plant.vae.bak is not.
    return QFileInfo(path).suffix().compare("vae", Qt::CaseInsensitive) == 0 ? path : QString();
}

bool FileDrop::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::DragEnter:
    case QEvent::DragMove: {
        // Drag enter and drag move events both derive from QDropEvent, so one cast serves both.
        auto* drag = static_cast<QDropEvent*>(event);
        if (dropped_configuration(drag->mimeData()).isEmpty()) return false;
        drag->acceptProposedAction();
        return true;
    }
    case QEvent::Drop: {
        auto* drop = static_cast<QDropEvent*>(event);
        const QString path = dropped_configuration(drop->mimeData());
        if (path.isEmpty()) return false;
        drop->acceptProposedAction();
        // Loaded after the drop has ended: the file manager is not held
        // while a message or the question waits for an answer.
        QTimer::singleShot(0, this, [this, path] { load_configuration_from(ed_, path); });
        return true;
    }
    default: return QObject::eventFilter(watched, event);
    }
}

}  // namespace gnx::gui
