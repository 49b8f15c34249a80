// LoadModelFile: the model is read by ReadModelFileHere in a child process and comes back
// through a pipe, so that a malformed file that crashes or stalls a reader of the model library
// leaves the viewer running with a reason.
//
// The child writes one message and exits without running the parent's exit handlers:
//   "NVMD" u32 ok
//   ok = 0: u32 length, the reason
//   ok = 1: u32 parts, then per part: u32 name length, name, 3 floats colour,
//           u32 floats, the points, u32 ints, the triangles;
//           then i32 up and i32 front, the axes the file names (Axes.h codes, 0 none)
// The parent checks every count against what is left of the message.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <new>
#include <string>
#include <vector>

#include "viewer/Model.h"
#include "viewer/ModelFile.h"
#include "viewer/NumberText.h"

namespace navora::viewer {

namespace {

constexpr char kMagic[4] = {'N', 'V', 'M', 'D'};

// ---- the child's message ----

void PutU32(std::string& out, uint32_t v) { out.append(reinterpret_cast<const char*>(&v), sizeof v); }

void PutBytes(std::string& out, const void* data, size_t size) {
    out.append(static_cast<const char*>(data), size);
}

std::string Message(bool ok, const Model& model, const std::string& why) {
    std::string out(kMagic, sizeof kMagic);
    PutU32(out, ok ? 1u : 0u);
    if (!ok) {
        PutU32(out, static_cast<uint32_t>(why.size()));
        out += why;
        return out;
    }
    PutU32(out, static_cast<uint32_t>(model.parts.size()));
    for (const ModelPart& part : model.parts) {
        PutU32(out, static_cast<uint32_t>(part.name.size()));
        out += part.name;
        PutBytes(out, part.colour.data(), sizeof(float) * 3);
        PutU32(out, static_cast<uint32_t>(part.points.size()));
        PutBytes(out, part.points.data(), sizeof(float) * part.points.size());
        PutU32(out, static_cast<uint32_t>(part.triangles.size()));
        PutBytes(out, part.triangles.data(), sizeof(int) * part.triangles.size());
    }
    const int32_t axes[2] = {model.fileAxes.up, model.fileAxes.front};
    PutBytes(out, axes, sizeof axes);
    return out;
}

bool WriteAll(int fd, const std::string& bytes) {
    size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += static_cast<size_t>(n);
    }
    return true;
}

[[noreturn]] void RunChild(int fd, const std::string& path, ModelReaderFunction reader) {
    // A fault ends the child as it would end a plain process: the handlers the parent installed
    // (a crash reporter, say) are the parent's business.
    for (int s : {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT}) signal(s, SIG_DFL);
    Model model;
    std::string why;
    bool ok = false;
    std::string message;
    try {
        ok = reader(path, model, why);
        message = Message(ok, model, why);
    } catch (const std::bad_alloc&) {
        message = Message(false, Model{}, "cannot read " + path + ": the model needs more memory than there is");
    } catch (...) {
        message = Message(false, Model{}, "cannot read " + path + ": the model reader failed");
    }
    _exit(WriteAll(fd, message) ? 0 : 1);
}

// ---- the parent's side ----

class MessageReader {
public:
    explicit MessageReader(const std::string& bytes) : message(bytes) {}

    bool U32(uint32_t& v) { return Take(&v, sizeof v); }
    bool Take(void* out, size_t size) {
        if (size > message.size() - at) return false;
        std::memcpy(out, message.data() + at, size);
        at += size;
        return true;
    }
    // A count of items of `itemSize` bytes that the rest of the message can hold.
    bool Count(uint32_t& n, size_t itemSize) { return U32(n) && n <= (message.size() - at) / itemSize; }
    bool AtEnd() const { return at == message.size(); }

private:
    const std::string& message;
    size_t at = 0;
};

bool ParseMessage(const std::string& bytes, Model& model, std::string& why, bool& ok) {
    MessageReader in(bytes);
    char magic[4];
    uint32_t flag = 0, n = 0;
    if (!in.Take(magic, sizeof magic) || std::memcmp(magic, kMagic, sizeof magic) != 0 || !in.U32(flag)) return false;
    ok = flag == 1;
    if (!ok) {
        if (!in.Count(n, 1)) return false;
        why.resize(n);
        return in.Take(why.data(), n) && in.AtEnd();
    }
    if (!in.Count(n, 5 * sizeof(uint32_t))) return false;
    model.parts.resize(n);
    for (ModelPart& part : model.parts) {
        if (!in.Count(n, 1)) return false;
        part.name.resize(n);
        if (!in.Take(part.name.data(), n) || !in.Take(part.colour.data(), sizeof(float) * 3)) return false;
        if (!in.Count(n, sizeof(float))) return false;
        part.points.resize(n);
        if (!in.Take(part.points.data(), sizeof(float) * n)) return false;
        if (!in.Count(n, sizeof(int))) return false;
        part.triangles.resize(n);
        if (!in.Take(part.triangles.data(), sizeof(int) * n)) return false;
    }
    int32_t axes[2] = {0, 0};
    if (!in.Take(axes, sizeof axes)) return false;
    // Codes that are no axis (a child's message is checked, not trusted) count as none.
    model.fileAxes = {IsAxis(axes[0]) ? axes[0] : 0, IsAxis(axes[1]) ? axes[1] : 0};
    return in.AtEnd();
}

// Reads the pipe to its end or the deadline; false when the deadline passed.
bool ReadUntilClosed(int fd, std::string& bytes, std::chrono::steady_clock::time_point deadline) {
    char buffer[65536];
    for (;;) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) return false;
        pollfd p{fd, POLLIN, 0};
        const int ready = poll(&p, 1, static_cast<int>(std::min<int64_t>(left.count(), 1000)));
        if (ready < 0 && errno == EINTR) continue;
        if (ready < 0) return true;  // the pipe is gone: what came is all there is
        if (ready == 0) continue;
        const ssize_t got = read(fd, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) return true;
        bytes.append(buffer, static_cast<size_t>(got));
    }
}

}  // namespace

bool LoadModelFile(const std::string& path, Model& model, std::string& why, int timeoutSeconds) {
    const int ms = timeoutSeconds > 0 && timeoutSeconds < 2000000 ? timeoutSeconds * 1000 : 1000;
    return ReadModelInChild(path, model, why, ms, ReadModelFileHere);
}

bool ReadModelInChild(const std::string& path, Model& model, std::string& why, int timeoutMs,
                      ModelReaderFunction reader) {
    model = Model{};
    why.clear();
    int fds[2];
    if (pipe2(fds, O_CLOEXEC) != 0) {
        why = "cannot read " + path + ": no pipe for the model reader (" + std::strerror(errno) + ")";
        return false;
    }
    const pid_t child = fork();
    if (child < 0) {
        why = "cannot read " + path + ": no process for the model reader (" + std::strerror(errno) + ")";
        close(fds[0]);
        close(fds[1]);
        return false;
    }
    if (child == 0) {
        close(fds[0]);
        RunChild(fds[1], path, reader);
    }
    close(fds[1]);
    std::string bytes;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs > 0 ? timeoutMs : 1);
    const bool inTime = ReadUntilClosed(fds[0], bytes, deadline);
    close(fds[0]);
    if (!inTime) kill(child, SIGKILL);
    int status = 0;
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    if (!inTime) {
        why = "cannot read " + path + ": the model reader took longer than " + FixedText(timeoutMs / 1000.0, 1) + " s";
        return false;
    }
    if (WIFSIGNALED(status)) {
        why = "cannot read " + path + ": the model reader failed on it (signal " + std::to_string(WTERMSIG(status)) +
              ", " + strsignal(WTERMSIG(status)) + ")";
        return false;
    }
    bool ok = false;
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 || !ParseMessage(bytes, model, why, ok)) {
        model = Model{};
        why = "cannot read " + path + ": the model reader failed on it";
        return false;
    }
    if (!ok) {
        model = Model{};
        return false;
    }
    model.Sanitise();
    return true;
}

}  // namespace navora::viewer
