#pragma once
// The two online windows: live values of the multi-sensor units and of the
// density/velocity sensor. Created once at start; modal when shown.
#include <QDialog>

namespace gnx::gui {

class QtrOnline3 : public QDialog {
public:
    explicit QtrOnline3(QWidget* parent = nullptr);
};

class BrontisOnline : public QDialog {
public:
    explicit BrontisOnline(QWidget* parent = nullptr);
};

}  // namespace gnx::gui
