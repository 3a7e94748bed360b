#pragma once
// TQTR_Online3: live values of the multi-sensor units (every sensor type but
// the density/velocity sensor): measured value, total with its reset, the
// averaged and raw-velocity rows, up to four sensor columns with their raw,
// filtered, temperature and noise rows and their indications, the A/C
// group, and the trend of the measured value.
#include "online/online_window_base.h"

namespace gnx::gui {

class QtrOnline3 : public OnlineWindowBase {
    Q_OBJECT
public:
    QtrOnline3(Session& session, DataLogger& logger, QWidget* parent = nullptr);
};

}  // namespace gnx::gui
