// granexcfg-cli edit: scripted edits of a configuration file with the
// editor's own checks. Each NAME=TEXT is what the window does when the user
// types TEXT into control NAME (or picks the item, or sets the check box)
// and leaves it, with the layout and presentation that follow; then the
// file is saved as Save saves it, with its protocol beside it.
#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <string>

#include "commands.h"
#include "files/atomic_file_writer.h"
#include "files/config_file.h"
#include "files/output_file.h"
#include "files/text_file.h"
#include "form/editor_form.h"
#include "form/form_entry.h"
#include "form/form_presentation.h"
#include "reports/protocol.h"
#include "system_locale.h"

namespace gnx::cli {
namespace {

// Passes everything on and counts the errors: an entry the editor refuses
// says why through the user port.
class CountingUserPort : public UserPort {
public:
    explicit CountingUserPort(UserPort& user) : user_(user) {}
    void show_error(std::string_view text) override
    {
        ++errors;
        user_.show_error(text);
    }
    void show_info(std::string_view text) override { user_.show_info(text); }
    bool confirm(std::string_view text) override { return user_.confirm(text); }
    void set_busy(bool busy) override { user_.set_busy(busy); }
    void process_events() override { user_.process_events(); }
    int errors = 0;

private:
    UserPort& user_;
};

std::optional<int> item_index(const FormState& form, const std::string& box, const std::string& text)
{
    const ControlState* c = form.find(box);
    for (std::size_t i = 0; i < c->items.size(); ++i)
        if (c->items[i] == text) return static_cast<int>(i);
    if (text.empty() || text.find_first_not_of("0123456789") != std::string::npos || text.size() > 6) return std::nullopt;
    const int i = std::stoi(text);
    return i < static_cast<int>(c->items.size()) ? std::optional<int>(i) : std::nullopt;
}

// The characters of a UTF-8 text, each with its bytes.
std::vector<std::pair<char32_t, std::string>> characters(const std::string& text)
{
    std::vector<std::pair<char32_t, std::string>> out;
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        const std::size_t n = std::min(text.size() - i, std::size_t{lead < 0x80 ? 1u : lead < 0xE0 ? 2u : lead < 0xF0 ? 3u : 4u});
        char32_t c = n == 1 ? lead : lead & (0x7F >> n);
        for (std::size_t k = 1; k < n; ++k) c = (c << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
        out.emplace_back(c, text.substr(i, n));
        i += n;
    }
    return out;
}

// One assignment; a usage error's text, or empty.
std::string assign(LoadedEditor& ed, const EntryContext& context, const std::string& name, const std::string& text)
{
    FormState& form = ed.form;
    const ControlState* c = form.find(name);
    if (!c) return "no control " + name;
    if (!form.reachable(name)) return name + " is not shown for this configuration";
    switch (c->kind) {
    case ControlKind::box: {
        const auto i = item_index(form, name, text);
        if (!i) return name + " has no item " + text;
        form.set_index(name, *i);
        run_entry_actions(form, ed.image, context, box_chosen(form, ed.image, name));
        leave_control(form, ed.image, context, name);
        return {};
    }
    case ControlKind::edit: {
        if (!is_entry_field(name) && !commits_on_exit(name)) return name + " takes no entry";
        // The field takes the keys its key rule lets through.
        std::string typed;
        for (const auto& [key, bytes] : characters(text)) {
            if (!key_allowed(name, key, typed, ed.image, context.sep)) return name + " does not take " + text;
            typed += bytes;
        }
        const bool unit_field = name == "txt_unit_p" || name == "txt_unit_l";
        const bool changed = form.text(name) != text;
        form.set_text(name, text);
        if (unit_field && changed) update_unit_labels(form, ed.image, context.language);
        leave_control(form, ed.image, context, name);
        return {};
    }
    case ControlKind::check: {
        if (text != "0" && text != "1") return name + " takes 0 or 1";
        if (form.checked(name) != (text == "1")) {
            form.set_checked(name, text == "1");
            run_entry_actions(form, ed.image, context, check_set(form, ed.image, name));
        }
        return {};
    }
    default: return name + " takes no entry";
    }
}

}  // namespace

int run_edit(const Options& options, UserPort& user)
{
    const auto& a = options.arguments;
    if (a.size() < 2) return usage_error("edit FILE.vae NAME=TEXT... [--out NEW.vae]");
    std::error_code error;
    const std::string file = std::filesystem::absolute(a[0], error).string();
    if (error) {
        user.show_error(system_error_text(a[0], error.value()));
        return exit_file;
    }
    const std::string out = options.out_file.empty() ? file : std::filesystem::absolute(options.out_file, error).string();
    if (error) {
        user.show_error(system_error_text(options.out_file, error.value()));
        return exit_file;
    }
    std::vector<std::pair<std::string, std::string>> assignments;
    for (std::size_t k = 1; k < a.size(); ++k) {
        const std::size_t equals = a[k].find('=');
        if (equals == std::string::npos || equals == 0) return usage_error("an edit is NAME=TEXT: " + a[k]);
        assignments.emplace_back(a[k].substr(0, equals), a[k].substr(equals + 1));
    }
    if (out != file) {
        if (const auto refusal = examine_output(out, file).refusal) {
            user.show_error(*refusal);
            return exit_file;
        }
    }

    const Catalogue texts(options.language);
    LoadedEditor ed;
    if (!load_editor_form(options, file, a[0], user, texts, ed)) return exit_file;
    CountingUserPort counting(user);
    const EntryContext context{counting, texts, ed.sep, ed.language, LayoutInputs{}};
    for (const auto& [name, text] : assignments) {
        if (const std::string why = assign(ed, context, name, text); !why.empty()) return usage_error(why);
        // The editor refused the entry and said why: nothing is saved.
        if (counting.errors > 0) return exit_file;
    }

    // As Save: the form committed, the protocol written first (a failure
    // there is told and the save goes on), then the configuration.
    commit_form(ed.form, ed.image, ed.language);
    sync_overwrite_boxes(ed.form, ed.image);
    const std::string header = editor_titles(ed.image, ed.language).ProtocolHeader;
    const bool protocol = write_text_file(protocol_path_for(out), build_protocol(ed.form, header, system_date_text()), user);
    if (!save_configuration_file(ed.image, out, user, texts)) return exit_file;
    return protocol ? exit_ok : exit_file;
}

}  // namespace gnx::cli
