/*
 * Runs the commands that carry a configuration between the unit, files and stdout, along with the
 * identification and the sensor dump. The session's image is the shared middle: load_file fills it
 * from a file and read_from_unit from the unit, and a command then saves, sends, compares or
 * prints it. Failures on the unit's side end in exit_unit and those of a file in exit_file.
 * Results go to stdout, messages through the session's user port.
 */
#include <iostream>

#include "commands.h"
#include "unit/configuration_transfer.h"
#include "unit/sensor_dump.h"
#include "files/config_compare.h"
#include "files/config_file.h"
#include "files/default_table_text.h"
#include "files/sealed_file.h"
#include "files/text_file.h"
#include "stop_signals.h"

namespace gnx::cli {
namespace {

// Firmware assumed for a configuration handled without a unit, as the
// program assumes at start.
constexpr int offline_firmware = 635;

// Loads a configuration file into the session's image; false after telling why.
bool load_file(Session& session, const std::string& path)
{
    // A missing file is tested ahead of the load so that the message can name the path.
    if (sealed_file_missing(path)) {
        session.user().show_error(std::string(session.texts(MsgId::MsgFileNotExists)) + " " + path);
        return false;
    }
    return load_configuration_file(session.image, path, session.user(), session.texts);
}

// Reads the unit's configuration as the Read button does.
bool read_from_unit(Session& session)
{
    auto ctx = session.device();
    // The image is accepted after a complete read; a failed one returns before that step.
    if (!read_configuration(ctx)) return false;
    accept_read_configuration(session.image);
    return true;
}

}  // namespace

int run_info(Session& session)
{
    auto ctx = session.device();
    // Identification comes first because the lines below use the family code and the firmware
    // version, and the sensor type's name depends on that version.
    if (!identify_for_read(ctx)) return exit_unit;
    std::int32_t sensor_type = 0;
    // Fetches this one register instead of the whole configuration, which keeps info short.
    if (!session.master().read_registers_retry(calib_base + calib::sensor_type, 1, &sensor_type)) return exit_unit;
    session.image.set_sensor_type(sensor_type);
    const DeviceImage& image = session.image;
    std::cout << "family code: " << image.IdentBlock[ident::family_code] << '\n'
              << fw_version_text(image, session.texts) << '\n'
              << "sensor type: " << sensor_type << ' ' << sensor_type_name(sensor_type, image.firmware_version())
              << '\n';
    return exit_ok;
}

int run_read(Session& session, const Options& options)
{
    if (options.arguments.size() != 1) return usage_error("read FILE");
    if (!read_from_unit(session)) return exit_unit;
    // Reached after a successful read, so a unit that does not answer leaves an existing FILE
    // untouched.
    if (!save_configuration_file(session.image, options.arguments[0], session.user(), session.texts)) return exit_file;
    session.user().show_info(session.texts(MsgId::MsgConfigRead));
    return exit_ok;
}

int run_write(Session& session, const Options& options)
{
    UserPort& user = session.user();
    if (options.arguments.size() != 1) return usage_error("write FILE");
    if (!load_file(session, options.arguments[0])) return exit_file;
    // The file is loaded before the question, so nobody is asked about a file that cannot be used.
    // Declining ends with exit_unit, before the write starts.
    if (!user.confirm(session.texts(MsgId::MsgOverwriteConfirm))) return exit_unit;
    // Set after the load, so the choices on the command line hold whatever the load left there.
    // The order is baud rate and address, measurement, I/O; the first is not an argument of
    // write_configuration below and is set in the image alone.
    session.image.overwrite = {options.overwrite_baud_address, options.overwrite_measurement, options.overwrite_io};
    // Ctrl+C, SIGTERM and SIGHUP from here on (not during the question) are
    // taken between two requests, so the tool can still tell what the unit
    // holds; a request during the last one finds the write complete.
    const StopSignals stop;
    auto ctx = session.device();
    const WriteOutcome outcome = write_configuration(ctx, options.overwrite_measurement, options.overwrite_io,
                                                     [&stop] { return stop.stop_requested(); });
    switch (outcome.end) {
    case WriteOutcome::End::written:
        user.show_info(session.texts(MsgId::MsgConfigWritten));
        return exit_ok;
    case WriteOutcome::End::stopped:
        return exit_stopped;
    // Both leave the switch for exit_unit, while a stop by signal has its own status, 130, so a
    // script can tell them apart.
    case WriteOutcome::End::refused:
    case WriteOutcome::End::cut_off:
        break;
    }
    return exit_unit;
}

int run_dump(Session& session, const Options& options)
{
    if (options.arguments.size() > 1) return usage_error("dump [FILE]");
    const std::string path = options.arguments.empty() ? sensor_dump_file_name : options.arguments[0];
    const SensorDump dump = read_sensor_dump(session.master());
    // An error only when every block failed. With a single block read the dump is still written
    // and the command succeeds; the count on stderr then shows how much is there.
    if (dump.failed_blocks == sensor_dump_blocks) {
        session.user().show_error(session.texts(MsgId::MsgLinkTimeout));
        return exit_unit;
    }
    if (!write_text_file(path, dump.text, session.user())) return exit_file;
    std::cerr << path << ": " << (sensor_dump_blocks - dump.failed_blocks) << " of " << sensor_dump_blocks
              << " blocks read\n";
    return exit_ok;
}

// No argument, or three, gives false as well; run_compare answers those with the usage error.
bool compare_needs_unit(const Options& options) { return options.arguments.size() == 1; }

int run_compare(Session& session, const Options& options)
{
    const auto& a = options.arguments;
    if (a.empty() || a.size() > 2) return usage_error("compare [IMAGE.vae] FILE.vae");
    if (a.size() == 2) {
        if (!load_file(session, a[0])) return exit_file;
    } else if (!read_from_unit(session)) {
        return exit_unit;
    }
    // The last argument is FILE in both forms: with "a.vae b.vae" the image holds a.vae and b.vae
    // is compared against it; with one argument the image holds the unit's configuration.
    const std::string& path = a.back();
    if (sealed_file_missing(path)) {
        session.user().show_error(std::string(session.texts(MsgId::MsgFileNotExists)) + " " + path);
        return exit_file;
    }
    // FILE stays a text and is not loaded, since loading would replace the image it is compared
    // with. An empty text means it could not be used.
    const std::string body = read_sealed_file(path, session.user());
    if (body.empty()) {
        session.user().show_error(session.texts(MsgId::MsgFileDamaged));
        return exit_file;
    }
    const auto lines = compare_configuration_lines(session.image, body);
    for (const auto& line : lines) std::cout << line << '\n';
    return lines.empty() ? exit_ok : exit_differs;
}

int run_defaults_text(Session& session, const Options& options)
{
    const auto& a = options.arguments;
    if (a.size() != 2 || (a[1] != "calib" && a[1] != "param")) return usage_error("defaults-text FILE.vae calib|param");
    // No unit is asked here, so the version is put into the image before the load and before
    // sensor_type_name, which takes it as an argument.
    session.image.set_firmware_version(offline_firmware);
    if (!load_file(session, a[0])) return exit_file;
    const std::string mode = sensor_type_name(session.image.sensor_type(), session.image.firmware_version());
    const auto lines = a[1] == "calib" ? calib_default_text(session.image, mode, session.DecimalSeparator)
                                       : param_default_text(session.image, mode, session.DecimalSeparator);
    for (const auto& line : lines) std::cout << line << '\n';
    return exit_ok;
}

}  // namespace gnx::cli
