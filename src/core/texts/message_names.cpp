/*
 * Translates between message ids and names, and finds the id behind a text that was shown.
 * message_name searches a table of id and name pairs, while find_message does not use that table:
 * it asks message_text for each id in each language and compares. A caller can chain the two, from
 * shown text to id to name, and get the same name whatever language the text was in. Both work on
 * constant data and keep no state.
 */
#include "texts/message_names.h"

#include <array>
#include <utility>

namespace gnx {
namespace {

// Makes the name out of the enumerator itself with the # operator, so a renamed enumerator has to
// be renamed here too or the line no longer compiles.
#define GNX_NAME(id) std::pair<MsgId, std::string_view>{MsgId::id, #id}
// The order of the pairs is free, because message_name compares ids instead of indexing. The array
// takes its length from the list, and nothing here ties that length to MsgId::count, so a new id
// needs its line added by hand to get a name.
constexpr std::array names = {
    GNX_NAME(MsgLinkTimeout),        GNX_NAME(MsgLinkCrc),          GNX_NAME(MsgLinkFailed),
    GNX_NAME(MsgNotCompatible),      GNX_NAME(MsgFirmwareUnsupported), GNX_NAME(MsgConfigRead),
    GNX_NAME(MsgConfigWritten),      GNX_NAME(MsgRangeLead),        GNX_NAME(MsgRangeAnd),
    GNX_NAME(MsgRangeEnd),           GNX_NAME(MsgFileDamaged),      GNX_NAME(MsgSaveFailed),
    GNX_NAME(MsgOnlineFailed),       GNX_NAME(MsgOverwriteConfirm), GNX_NAME(MsgLoggerActive),
    GNX_NAME(MsgSensorTypeMismatch), GNX_NAME(MsgRequestSent),      GNX_NAME(MsgDeviceSwVersion),
    GNX_NAME(ConfigFileDesc),        GNX_NAME(SaveConfigTitle),     GNX_NAME(LoadConfigTitle),
    GNX_NAME(LogFileDesc),           GNX_NAME(MsgPortConnected),    GNX_NAME(MsgPortNotConnected),
    GNX_NAME(MsgSensorError),        GNX_NAME(MsgServicePassword),  GNX_NAME(MsgInvalidEntry),
    GNX_NAME(MsgSensorAdjust),       GNX_NAME(MsgNoExecutable),     GNX_NAME(MsgFileNotExists),
    GNX_NAME(ConfigFileFilter),      GNX_NAME(MsgTotalResetConfirm), GNX_NAME(TotalResetHint),
    GNX_NAME(LoggerNeedsFileHint),   GNX_NAME(MsgPortEmptyName),    GNX_NAME(MsgPortNotFound),
    GNX_NAME(MsgPortPermission),     GNX_NAME(MsgPortBusy),         GNX_NAME(MsgPortNotSerial),
    GNX_NAME(MsgPortConfigure),      GNX_NAME(MsgPortOther),        GNX_NAME(MsgUserDeclined),
    GNX_NAME(MsgTransferRead),       GNX_NAME(MsgTransferWrite),    GNX_NAME(MsgCaptureStopFailed),
    GNX_NAME(MsgOutputModeStillOn),
    GNX_NAME(MsgOutputModeLeftOnWarning), GNX_NAME(MsgOutputModeLeftOff),
    GNX_NAME(MsgCaptureLeftRunningWarning), GNX_NAME(MsgCaptureLeftStopped),
    GNX_NAME(MsgLinkException),      GNX_NAME(MsgLinkExceptionCode),
    GNX_NAME(RecentFilesTitle), GNX_NAME(RecentFilesNone), GNX_NAME(MsgRecentFilesGone),
    GNX_NAME(CalibSubjectSensorPoint), GNX_NAME(CalibSubjectAllSensorsPoint), GNX_NAME(CalibSubjectDensityPoint),
    GNX_NAME(CalibSubjectVelocityPoint), GNX_NAME(CalibSubjectMultiPoint), GNX_NAME(CalibSubjectOutput),
    GNX_NAME(AccessCodeTitle),
    GNX_NAME(TrafficGatewayPath),    GNX_NAME(TrafficGatewayTarget), GNX_NAME(MsgLinkGatewayException),
    GNX_NAME(TrafficMbap),
    GNX_NAME(MsgNotExecutable),      GNX_NAME(MsgProgramStartFailed),
    GNX_NAME(MsgWriteCutOff),        GNX_NAME(WriteGroupParameters), GNX_NAME(WriteGroupMeasurement),
    GNX_NAME(WriteGroupIo),          GNX_NAME(WriteGroupWritten),   GNX_NAME(WriteGroupPartly),
    GNX_NAME(WriteGroupNotWritten),  GNX_NAME(MsgWriteAgain),
    GNX_NAME(MsgUnsavedEdits),       GNX_NAME(AnswerSave),          GNX_NAME(AnswerDiscard),
    GNX_NAME(AnswerCancel),
    GNX_NAME(FindUnitTitle), GNX_NAME(FindAddresses), GNX_NAME(FindAddressTo),
    GNX_NAME(FindStart), GNX_NAME(FindStop), GNX_NAME(FindUse),
    GNX_NAME(FindClose), GNX_NAME(FindColumnPort), GNX_NAME(FindColumnAddress),
    GNX_NAME(FindColumnBaud), GNX_NAME(FindColumnParity), GNX_NAME(FindColumnUnit),
    GNX_NAME(FindColumnFirmware), GNX_NAME(FindColumnSensor), GNX_NAME(ParityEven),
    GNX_NAME(ParityOdd), GNX_NAME(ParityNone), GNX_NAME(FindNotCompatible),
    GNX_NAME(MsgFindRunning), GNX_NAME(MsgFindDone), GNX_NAME(MsgFindStopped),
    GNX_NAME(MsgFindSkipped), GNX_NAME(MsgFindReadOnly),
    GNX_NAME(MsgPortBadAddress),     GNX_NAME(MsgPortHostNotFound), GNX_NAME(MsgPortRefused),
    GNX_NAME(MsgPortUnreachable),    GNX_NAME(MsgPortConnectTimeout),
    GNX_NAME(TrafficTitle), GNX_NAME(TrafficPause), GNX_NAME(TrafficResume),
    GNX_NAME(TrafficClear), GNX_NAME(TrafficSave), GNX_NAME(TrafficFileDesc),
    GNX_NAME(TrafficFrames), GNX_NAME(TrafficPaused), GNX_NAME(TrafficColumnTime),
    GNX_NAME(TrafficColumnDirection), GNX_NAME(TrafficColumnBytes), GNX_NAME(TrafficColumnMeaning),
    GNX_NAME(TrafficRead), GNX_NAME(TrafficWrite), GNX_NAME(TrafficConfirmed),
    GNX_NAME(TrafficException), GNX_NAME(TrafficIllegalFunction), GNX_NAME(TrafficIllegalAddress),
    GNX_NAME(TrafficIllegalValue), GNX_NAME(TrafficDeviceFailure), GNX_NAME(TrafficDeviceBusy),
    GNX_NAME(TrafficCrcError), GNX_NAME(TrafficTimeout), GNX_NAME(TrafficNoReply),
    GNX_NAME(TrafficNotSent), GNX_NAME(TrafficUnexpected),
    GNX_NAME(MsgSettingsKept), GNX_NAME(MsgSettingsKeptOlderReplaced), GNX_NAME(MsgSettingsNotKept),
    GNX_NAME(MsgNoDisplay),
    GNX_NAME(MsgReplaceEdits), GNX_NAME(AnswerDiscardGoOn), GNX_NAME(AnswerGoBack),
    GNX_NAME(WriteGroupPossibly), GNX_NAME(MsgWriteStopped), GNX_NAME(MsgFileValuesDoNotFit),
    GNX_NAME(MsgWriteValuesDoNotFit),
    GNX_NAME(ChangesTitle), GNX_NAME(ChangesColumnPage), GNX_NAME(ChangesColumnField), GNX_NAME(ChangesColumnKept),
    GNX_NAME(ChangesColumnNew), GNX_NAME(ChangesNone), GNX_NAME(ChangesRegister), GNX_NAME(ChangesOn),
    GNX_NAME(ChangesOff), GNX_NAME(CompareUnitTitle), GNX_NAME(CompareUnitColumnUnit), GNX_NAME(CompareUnitColumnForm),
    GNX_NAME(CompareUnitSame), GNX_NAME(MsgWriteChangesCount),
};
#undef GNX_NAME

// A leading text shorter than this is too common to name a message by.
constexpr std::size_t shortest_lead = 8;

}  // namespace

// Linear search; the first pair with the id wins. The returned view points to a string literal and
// stays valid for the whole run.
std::string_view message_name(MsgId id)
{
    for (const auto& [entry, name] : names)
        if (entry == id) return name;
    return {};
}

std::optional<MsgId> find_message(std::string_view text)
{
    // Blank entries are skipped below, so an empty text could only walk the whole catalogue and
    // find nothing.
    if (text.empty()) return std::nullopt;
    // Best beginning found so far. It is returned only once the loops have ended without an exact
    // match.
    std::optional<MsgId> lead;
    std::size_t lead_size = 0;
    // Counts through the ids as integers, which needs the enumerators to run without gaps from 0
    // up to count.
    for (int i = 0; i < static_cast<int>(MsgId::count); ++i) {
        const auto id = static_cast<MsgId>(i);
        // Tries all languages, not just the active one, as the text may have been shown under
        // another setting.
        for (int l = 0; l < language_count; ++l) {
            const std::string_view entry = message_text(id, static_cast<Language>(l));
            if (entry.empty()) continue;
            // An exact match ends the search at once, whatever its length and whatever beginning
            // was noted before. If two entries share a text, the one with the lower id is
            // returned.
            if (entry == text) return id;
            // Sizes are in bytes. " and " has 5, below the minimum of 8, so it can match only as a
            // whole text, whereas "Device software version: " followed by a number is found by its
            // beginning. The strict comparison with lead_size keeps the earlier entry when two
            // beginnings are equally long, and lets a longer, more specific one replace a shorter
            // one.
            if (entry.size() >= shortest_lead && entry.size() > lead_size && text.starts_with(entry)) {
                lead = id;
                lead_size = entry.size();
            }
        }
    }
    return lead;
}

}  // namespace gnx
