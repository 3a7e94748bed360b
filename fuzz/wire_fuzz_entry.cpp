// Runs one input through operations of the master against a unit whose
// replies (bytes and timing) come from the input, and checks what must hold
// whatever the unit sends:
// - every call ends with one of its documented results;
// - no transaction waits longer than the reply limit (the clock is the
//   port's own, so no real time passes);
// - the image cells a read asked for change only when the read passed its
//   checks, and then hold 16-bit values; the dump shows dashes for exactly
//   the blocks that failed;
// - the data logger's header and record from a poll's values are whole
//   lines with the same number of separators;
// - the sanitizers find nothing.
//
// Input: operation, option bits, slave address, sensor type, firmware
// version (16 bits), answer bits for the user's questions, then one reply
// record per request (wire_fuzz_script.h); what is left when the operation
// has ended starts the next one (operation, option bits, replies).
#include "wire_fuzz_entry.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "calibration/calibration_registers.h"
#include "calibration/lumio_run.h"
#include "calibration/output_trim.h"
#include "calibration/point_capture.h"
#include "calibration/reference_commands.h"
#include "unit/configuration_transfer.h"
#include "online/online_poll.h"
#include "model/register_map.h"
#include "unit/sensor_dump.h"
#include "online/online_view.h"
#include "unit/service_operations.h"
#include "unit/session.h"
#include "online/logger_record.h"
#include "wire_fuzz_script.h"

namespace gnx::fuzz {
namespace {

void require(bool holds, const char* property)
{
    if (holds) return;
    std::fprintf(stderr, "wire fuzz: property broken: %s\n", property);
    std::abort();
}

constexpr int read_holding_function = 3;
constexpr int polls_per_dialog = 3;
constexpr int operations_per_input = 4;

// The image cells of register start..start+n-1, when they lie in one block.
std::span<std::int32_t> cells_of(DeviceImage& image, int start, int n)
{
    RegisterBlock* blocks[] = {&image.LowBlock, &image.IdentBlock, &image.ParamBlock, &image.CalibBlock};
    const int block = start / 1000;
    const int index = start % 1000;
    if (start < 0 || n <= 0 || block > 3 || index + n > block_cells) return {};
    return std::span<std::int32_t>(blocks[block]->data() + index, static_cast<std::size_t>(n));
}

// Follows every transaction by the master's observers and the port: the
// image cells of each read are copied when it goes out and compared the
// moment the master has taken the reply or given up on it; only a read the
// unit answered correctly may have changed them.
class TransactionWatch {
public:
    TransactionWatch(Session& session, const test::FakeClock& clock) : session_(session), clock_(clock) {}

    void request(int function, int start, int n)
    {
        settle();
        started_ms_ = clock_.now_ms();
        open_ = true;
        answered_ = false;
        if (function != read_holding_function) return;
        cells_ = cells_of(session_.image, start, n);
        before_.assign(cells_.begin(), cells_.end());
    }

    void answered()
    {
        answered_ = true;
        settle();
    }

    // Checks the last transaction, unless it has been checked.
    void settle()
    {
        if (!open_) return;
        open_ = false;
        // The request goes out after the line's silence (at most that of the
        // slowest baud rate); the reply limit counts from there.
        const std::int64_t silence_ms = (line_silence_us(baud_table[0]) + 999) / 1000;
        require(clock_.now_ms() - started_ms_ <= ModbusMaster::reply_limit_ms + 1 + silence_ms,
                "no transaction waits beyond the reply limit");
        if (answered_) {
            for (const std::int32_t v : cells_) require(v >= -32768 && v <= 32767, "a read stores 16-bit values");
        } else {
            require(std::equal(cells_.begin(), cells_.end(), before_.begin(), before_.end()),
                    "a failed read leaves its image cells as they were");
        }
        cells_ = {};
        before_.clear();
    }

private:
    Session& session_;
    const test::FakeClock& clock_;
    std::span<std::int32_t> cells_;
    std::vector<std::int32_t> before_;
    std::int64_t started_ms_ = 0;
    bool open_ = false;
    bool answered_ = false;
};

bool is_link_result(LinkResult r)
{
    return r == LinkResult::link_ok || r == LinkResult::link_timeout || r == LinkResult::link_crc_error;
}

// What the data logger writes from a poll's values: the header and the
// record are whole lines, and the record has the header's separators.
void check_log_texts(const DeviceImage& image, const OnlineView& view, bool connected, Language language)
{
    const LogTime time{2026, 12, 14, 23, 59, 59, 999};
    const std::string header = log_header(image, language, display_factor_text(image), ',');
    const std::string record = pad_record(
        connected ? log_full_record(image, view, time, ',') : log_empty_record(time), header);
    for (const std::string* line : {&header, &record}) {
        require(line->size() >= 2 && line->ends_with("\r\n"), "a log line ends with CR LF");
        require(line->find_first_of("\r\n") == line->size() - 2, "a log line holds no other line end");
    }
    require(count_separators(record) == count_separators(header), "a record has as many separators as its header");
}

void run_capture(DeviceContext ctx, std::uint8_t options, Session& session)
{
    const auto page = static_cast<CapturePage>(options % 6);
    const CapturePoint point = capture_point(page, (options >> 3) % 5, ctx.image);
    if (point.command) static_cast<void>(start_capture(ctx, point));
    for (int k = 0; k < polls_per_dialog; ++k) {
        const CaptureTick tick = capture_tick(ctx, session.PollBusy, true, point, '.');
        require(tick.result == CaptureTick::Result::skipped || tick.result == CaptureTick::Result::shown ||
                    tick.result == CaptureTick::Result::lost,
                "a capture tick ends shown, skipped or lost");
        if (tick.result == CaptureTick::Result::lost) return;
    }
    store_capture(ctx.image, point);
}

void run_lumio(DeviceContext ctx, std::uint8_t options, Session& session)
{
    if (!start_lumio_run(ctx, [](int) {})) return;
    for (int k = 0; k < polls_per_dialog; ++k) {
        const LumioTick tick = lumio_tick(ctx, session.PollBusy, true, ',');
        require(tick.result == LumioTick::Result::skipped || tick.result == LumioTick::Result::shown ||
                    tick.result == LumioTick::Result::lost || tick.result == LumioTick::Result::sensor_error,
                "a run tick ends with one of its results");
        if (tick.result != LumioTick::Result::shown && tick.result != LumioTick::Result::skipped) break;
    }
    store_lumio_point(ctx.image, options % lumio_points);
    static_cast<void>(stop_lumio_run(ctx));
}

void run_trim(Session& session, std::uint8_t options, InputReader& input)
{
    OutputTrim trim(session, trim_target((options & 1) != 0, (options >> 1) % 3));
    if (trim.begin()) {
        for (int k = 0; k < polls_per_dialog; ++k) {
            if (!trim.request(input.word() % (calreg::trim_max + 2))) break;
            require(trim.acknowledged() >= calreg::trim_min && trim.acknowledged() <= calreg::trim_max,
                    "a confirmed trim lies within the converter's range");
        }
    }
    if (trim.identified()) trim.finish((options & 8) != 0);
    require(!session.output_mode_on || session.output_mode_left_on,
            "a unit still in output-calibration mode is remembered for its switch-off");
}

void run_raw(ModbusMaster& master, std::uint8_t options, InputReader& input)
{
    const int start = input.word();
    const int n = input.byte() % (max_read_registers + 4);
    std::array<std::int32_t, ModbusMaster::buffer_size> values{};
    for (auto& v : values) v = static_cast<std::int16_t>(start * 7 + 1);
    const LinkResult r = (options & 1) ? master.write_registers(start, n, values.data())
                                       : master.read_registers(start, n, values.data());
    require(is_link_result(r), "a transaction ends with a documented result");
}

void run_operation(Session& session, std::uint8_t operation, std::uint8_t options, InputReader& input)
{
    DeviceContext ctx = session.device();
    const bool first = (options & 1) != 0;
    const bool second = (options & 2) != 0;
    switch (operation % 18) {
    case 0: static_cast<void>(identify_for_read(ctx)); break;
    case 1: static_cast<void>(identify_for_write(ctx)); break;
    case 2: static_cast<void>(read_configuration(ctx)); break;
    case 3:
        ctx.image.overwrite.baud_address = (options & 4) != 0;
        static_cast<void>(write_configuration(ctx, first, second));
        break;
    case 4: {
        const auto window = read_for_online(ctx);
        require(!window || *window == OnlineWindow::multi_sensor || *window == OnlineWindow::density_velocity,
                "the online read names one of the two windows");
        break;
    }
    case 5:
    case 6: {
        const OnlineWindow window = operation % 18 == 5 ? OnlineWindow::multi_sensor : OnlineWindow::density_velocity;
        const auto language = static_cast<Language>((options >> 4) % language_count);
        static_cast<void>(online_open_view(window, ctx.image, language, MainWindowFacts{"[t/h]", "t", "m3", true}));
        for (int k = 0; k < polls_per_dialog; ++k) {
            const bool connected = poll_online(ctx, window);
            check_log_texts(ctx.image, online_poll_view(window, ctx.image, connected, language, ','), connected,
                            language);
        }
        break;
    }
    case 7: static_cast<void>(reset_total(ctx)); break;
    case 8: {
        const SensorDump dump = read_sensor_dump(session.master());
        require(dump.failed_blocks >= 0 && dump.failed_blocks <= sensor_dump_blocks, "the dump counts its blocks");
        const auto lines = std::count(dump.text.begin(), dump.text.end(), '\n');
        require(lines == 2 + sensor_dump_blocks * sensor_dump_block_size / 10, "the dump has a line per ten registers");
        std::size_t dashes = 0;
        for (std::size_t at = dump.text.find(";----"); at != std::string::npos; at = dump.text.find(";----", at + 1))
            ++dashes;
        require(dashes == static_cast<std::size_t>(dump.failed_blocks * sensor_dump_block_size),
                "exactly the cells of the failed blocks are dashes");
        break;
    }
    case 9: {
        const ServiceRefresh r = service_refresh(ctx);
        require(r == ServiceRefresh::failed || r == ServiceRefresh::done || r == ServiceRefresh::speed_block_missing ||
                    r == ServiceRefresh::speed_block_read,
                "the service refresh ends with one of its results");
        break;
    }
    case 10: static_cast<void>(set_sensor_address(ctx, 1 + options % 3)); break;
    case 11: run_capture(ctx, options, session); break;
    case 12: run_lumio(ctx, options, session); break;
    case 13: run_trim(session, options, input); break;
    case 14: {
        const ReferenceResult r = send_reference_command(ctx, 1 + options % 8);
        require(r == ReferenceResult::nothing || r == ReferenceResult::declined || r == ReferenceResult::failed ||
                    r == ReferenceResult::sent,
                "a reference command ends with one of its results");
        break;
    }
    case 15: static_cast<void>(calibrate_current_input(ctx, options & 1)); break;
    case 16: static_cast<void>(capture_density_100(ctx)); break;
    default: run_raw(session.master(), options, input); break;
    }
}

}  // namespace
}  // namespace gnx::fuzz

int wire_fuzz_one_input(const std::uint8_t* data, std::size_t size)
{
    using namespace gnx;
    fuzz::InputReader input(std::span<const std::uint8_t>(data, size));
    const std::uint8_t operation = input.byte();
    const std::uint8_t options = input.byte();
    const std::uint8_t address = input.byte();
    const std::uint8_t sensor_type = input.byte();
    const std::uint16_t firmware = input.word();
    fuzz::ScriptedUser user(input.byte());

    auto clock = std::make_unique<test::FakeClock>();
    auto port = std::make_unique<fuzz::WatchedPort>(*clock);
    fuzz::WatchedPort& port_ref = *port;
    const test::FakeClock& clock_ref = *clock;
    port->responder = [&input](const test::Bytes& request) { return fuzz::reply_from(input, request); };
    Session session(std::move(port), user, std::move(clock));
    session.connection.PortName = "fuzzed-unit";
    session.connection.SlaveAddress = address;
    fuzz::require(session.set_com(), "the scripted port opens");
    session.image.set_sensor_type(sensor_type % 16);
    session.image.set_firmware_version(firmware % 1000);

    fuzz::TransactionWatch watch(session, clock_ref);
    port_ref.on_failure = [&watch] { watch.settle(); };
    session.master().set_request_observer([&watch](int function, int start, int n) { watch.request(function, start, n); });
    // The session's own contact handling, told to the watch first.
    session.master().set_contact_observer([&watch, &session] {
        watch.answered();
        if (session.output_mode_left_on) session.leave_output_mode();
    });

    // Up to four operations on the same session, so that what one leaves
    // behind (late bytes on the line, a unit left in output-calibration
    // mode) meets the next.
    fuzz::run_operation(session, operation, options, input);
    watch.settle();
    for (int more = 1; more < fuzz::operations_per_input && !input.empty(); ++more) {
        const std::uint8_t next = input.byte();
        fuzz::run_operation(session, next, input.byte(), input);
        watch.settle();
    }
    if (session.output_mode_left_on) static_cast<void>(session.leave_output_mode());
    watch.settle();
    return 0;
}
