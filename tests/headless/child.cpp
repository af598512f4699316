// Child processes for tests: their output goes to temporary files that
// the parent reads back once the child has ended.
#include "tests/headless/child.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>

namespace {

// Runs a test body in a forked child and hands back its exit status, output and notes. RunChild
// opens the temporary files before the fork, so both processes share them; the child puts three on
// descriptors 0 to 2 and keeps the fourth in notes_fd for Note. The parent reads them after
// waitpid, when the child can write no more.
int notes_fd = -1;

std::string ReadBack(std::FILE* file) {
  std::string text;
  // The child's writes moved the shared file position to the end.
  std::rewind(file);
  char block[65536];
  while (std::size_t n = std::fread(block, 1, sizeof block, file))
    text.append(block, n);
  std::fclose(file);
  return text;
}

}  // namespace

ChildOutput RunChild(const std::function<void()>& body,
                     const std::string& input) {
  std::FILE* in = std::tmpfile();
  std::fwrite(input.data(), 1, input.size(), in);
  std::rewind(in);
  std::FILE* out = std::tmpfile();
  std::FILE* err = std::tmpfile();
  std::FILE* notes = std::tmpfile();
  // Text still buffered at the fork would be copied into the child and could come out twice.
  std::fflush(nullptr);
  pid_t child = fork();
  if (child == 0) {
    dup2(fileno(in), 0);
    dup2(fileno(out), 1);
    dup2(fileno(err), 2);
    notes_fd = fileno(notes);
    body();
    _exit(97);
  }
  ChildOutput output;
  int status = 0;
  waitpid(child, &status, 0);
  if (WIFEXITED(status)) output.status = WEXITSTATUS(status);
  std::fclose(in);
  output.out = ReadBack(out);
  output.err = ReadBack(err);
  output.notes = ReadBack(notes);
  return output;
}

void Note(const std::string& text) {
  std::string line = text + "\n";
  if (write(notes_fd, line.data(), line.size()) < 0) _exit(98);
}
