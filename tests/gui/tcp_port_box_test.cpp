// A unit behind a serial device server: its name tcp://HOST:PORT typed into
// the port box is opened, shown with the reason when the connection is not
// made, and kept in the settings file for the next start. With
// GNX_TCP_SHOTS set the window is kept there as tcp_port_LANG.png.
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>

#include "files/sealed_file.h"
#include "serial/port_factory.h"
#include "support/editor_fixture.h"

namespace gnx::test {
namespace {

// A socket listening on 127.0.0.1: connections to it are made (nobody
// needs to take them for that).
class Listener {
public:
    Listener()
    {
        fd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t size = sizeof a;
        if (::bind(fd_, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0 && ::listen(fd_, 8) == 0 &&
            getsockname(fd_, reinterpret_cast<sockaddr*>(&a), &size) == 0)
            port_ = ntohs(a.sin_port);
    }
    ~Listener() { ::close(fd_); }
    QString name() const { return QString("tcp://127.0.0.1:%1").arg(port_); }
    bool ok() const { return port_ > 0; }

private:
    int fd_ = -1;
    int port_ = 0;
};

// The user types text into the port box and presses Enter.
void type_port(QComboBox* box, const QString& text)
{
    box->lineEdit()->selectAll();
    box->lineEdit()->insert(text);
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(box->lineEdit(), &enter);
}

TEST(TcpPortBox, TypedNetworkNameIsOpenedAndKeptForTheNextStart)
{
    Listener server;
    ASSERT_TRUE(server.ok());
    EditorFixture f{std::string(), make_serial_port()};
    QComboBox* box = f.ui().combo("cmb_com");
    QLabel* reason = f.ui().label("stb_stat_3");

    type_port(box, "  " + server.name() + " ");
    EXPECT_EQ(f.session().connection.PortName, server.name().toStdString());
    EXPECT_TRUE(f.session().PortOpen);
    EXPECT_TRUE(f.ui().widget("cmd_read")->isEnabled());
    EXPECT_EQ(reason->text(), "");
    EXPECT_EQ(box->toolTip(), server.name());
    EXPECT_EQ(box->currentText(), server.name());
    EXPECT_NE(box->findText(server.name()), -1) << "listed for picking again";

    // A name with no port: the reason, no message box, Read unusable.
    type_port(box, "tcp://127.0.0.1");
    EXPECT_FALSE(f.session().PortOpen);
    EXPECT_EQ(reason->text(), "Ungültige Netzwerkadresse. Form: tcp://HOST:PORT oder modbus-tcp://HOST[:PORT] (Port 1..65535).");
    EXPECT_EQ(box->toolTip(), reason->text());
    EXPECT_FALSE(f.ui().widget("cmd_read")->isEnabled());
    EXPECT_TRUE(f.user.shown.empty());

    f.pick("cmb_com", static_cast<int>(box->findText(server.name())));
    EXPECT_TRUE(f.session().PortOpen);
    EXPECT_EQ(reason->text(), "");
    f.window().form_close();
    const auto saved = unseal_text(bytes_of(f.settings_path()));
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->substr(0, saved->find('|')), server.name().toStdString());

    // The next start opens the kept name without probing it.
    Session again(make_serial_port(), f.user);
    gui::MainWindowOptions options;
    options.settings_path = QString::fromStdString(f.settings_path());
    gui::MainWindow window(again, f.files, options);
    EXPECT_EQ(window.controls().combo("cmb_com")->currentText(), server.name());
    EXPECT_TRUE(again.PortOpen);
    EXPECT_EQ(again.connection.PortName, server.name().toStdString());
}

// Leaving the box takes the name as Enter does; text left as it was changes nothing.
// A Modbus TCP gateway's name goes where a device server's goes.
TEST(TcpPortBox, TypedGatewayNameIsOpenedAndKeptForTheNextStart)
{
    Listener server;
    ASSERT_TRUE(server.ok());
    const QString gateway = QString(server.name()).replace("tcp://", "modbus-tcp://");
    EditorFixture f{std::string(), make_serial_port()};
    QComboBox* box = f.ui().combo("cmb_com");
    type_port(box, gateway);
    EXPECT_TRUE(f.session().PortOpen);
    EXPECT_TRUE(f.session().port().mbap_framing());
    EXPECT_EQ(box->toolTip(), gateway) << "the whole name, which the box may cut";
    f.window().form_close();
    const auto saved = unseal_text(bytes_of(f.settings_path()));
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->substr(0, saved->find('|')), gateway.toStdString());

    Session again(make_serial_port(), f.user);
    gui::MainWindowOptions options;
    options.settings_path = QString::fromStdString(f.settings_path());
    gui::MainWindow window(again, f.files, options);
    EXPECT_EQ(window.controls().combo("cmb_com")->currentText(), gateway);
    EXPECT_TRUE(again.PortOpen);
}

TEST(TcpPortBox, LeavingTheBoxTakesTheTypedName)
{
    Listener server;
    ASSERT_TRUE(server.ok());
    EditorFixture f{std::string(), make_serial_port()};
    QComboBox* box = f.ui().combo("cmb_com");
    box->lineEdit()->setText(server.name());
    QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(box->lineEdit(), &out);
    // Qt reports the edit as finished on focus-out only to a focused edit.
    emit box->lineEdit()->editingFinished();
    EXPECT_TRUE(f.session().PortOpen);
    EXPECT_EQ(box->count(), 1);
    emit box->lineEdit()->editingFinished();
    EXPECT_EQ(box->count(), 1) << "the same name is not listed twice";
    EXPECT_TRUE(f.session().PortOpen);
}

// Closing the window while a name is typed but not taken: the window's end
// takes the focus from the box, and neither opens the port again nor keeps
// the half-typed name.
TEST(TcpPortBox, ClosingTheWindowTakesNoHalfTypedName)
{
    Listener server;
    ASSERT_TRUE(server.ok());
    EditorFixture f;
    Session session(make_serial_port(), f.user);
    gui::MainWindowOptions options;
    options.settings_path = QString::fromStdString(f.settings_path());
    {
        gui::MainWindow window(session, f.files, options);
        window.show();
        QApplication::setActiveWindow(&window);
        QComboBox* box = window.controls().combo("cmb_com");
        box->lineEdit()->setFocus();
        QApplication::processEvents();
        box->lineEdit()->setText(server.name());
        window.close();
        QApplication::processEvents();
        EXPECT_FALSE(session.port().is_open());
    }
    EXPECT_FALSE(session.port().is_open());
    const auto saved = unseal_text(bytes_of(f.settings_path()));
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->substr(0, saved->find('|')), "");
}

// Why a connection was not made, at start, in the language kept in the
// settings file.
TEST(TcpPortBox, ConnectionReasonAtStartInTheSavedLanguage)
{
    // A port number with nothing listening on it.
    QString closed;
    {
        Listener gone;
        ASSERT_TRUE(gone.ok());
        closed = gone.name();
    }
    struct Case {
        const char* language;
        const char* lang;
        QString port;
        const char* reason;
    };
    const Case cases[] = {
        {"0", "de", closed, "Verbindung abgelehnt: auf diesem Port des Geräteservers antwortet niemand."},
        {"1", "en", "tcp://no-such-host.invalid:502", "Host name not found."},
        {"2", "fr", "tcp://255.255.255.255:50200", "Réseau ou serveur de périphériques inaccessible."},
    };
    const QString shots = qEnvironmentVariable("GNX_TCP_SHOTS");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lang);
        EditorFixture f;
        put_bytes(f.settings_path(), seal_text(std::string("|1|1|") + c.language + "||0|0||0|"));
        Session session(make_serial_port(), f.user);
        gui::MainWindowOptions options;
        options.settings_path = QString::fromStdString(f.settings_path());
        options.port = c.port;
        gui::MainWindow window(session, f.files, options);
        EXPECT_EQ(window.controls().combo("cmb_com")->currentText(), c.port);
        EXPECT_EQ(window.controls().label("stb_stat_3")->text().toStdString(), c.reason);
        EXPECT_EQ(window.controls().widget("cmb_com")->toolTip().toStdString(), c.reason);
        EXPECT_TRUE(f.user.shown.empty());
        window.show();
        QApplication::processEvents();
        // A long name scrolls in the box; the box stays in the left panel.
        QWidget* panel = window.findChild<QWidget*>("Panel1");
        QWidget* com = window.controls().widget("cmb_com");
        ASSERT_TRUE(panel);
        EXPECT_TRUE(panel->rect().contains(QRect(com->mapTo(panel, QPoint(0, 0)), com->size())));
        if (!shots.isEmpty()) {
            QDir().mkpath(shots);
            window.grab().save(shots + "/tcp_port_" + c.lang + ".png");
        }
    }
}

}  // namespace
}  // namespace gnx::test
