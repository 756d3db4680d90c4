/*
 * Runs the content server as a command-line program. `Serve` takes its options from the arguments
 * and the separators from the environment, starts the server, prints its address and sleeps until
 * a signal asks it to end. `main` turns an exception thrown on the way into a message and a
 * failing exit status.
 */
#include <fmt/core.h>

#include <CLI/CLI.hpp>
#include <csignal>
#include <cstdlib>

#include "server/http/content_server.h"

namespace {

/// Separators are secrets, and a command line is there for every user to read.
bool ReadSeparator(const char* variable, std::string& separator) {
  const char* value = std::getenv(variable);
  separator = value ? value : "";
  if (separator.empty()) fmt::print(stderr, "velmix-server: {} is not set\n", variable);
  return !separator.empty();
}

int Serve(int argc, char** argv) {
  velmix::ContentServer::Options options;
  options.port = 8080;

  CLI::App program("Serves a Velmix catalogue folder.", "velmix-server");
  program.footer("The separators are read from VELMIX_SEPARATOR and VELMIX_LIST_SERVICE_SEPARATOR.");
  program.add_option("folder", options.folder, "The catalogue folder")->required();
  program.add_option("--address", options.address, "The address to listen on")->capture_default_str();
  program.add_option("--port", options.port, "The port, or 0 for any that is free")
      ->capture_default_str()
      ->check(CLI::Range(0, 65535));
  // Returns from `Serve` by itself, both for a bad argument and for --help.
  CLI11_PARSE(program, argc, argv);
  if (!ReadSeparator("VELMIX_SEPARATOR", options.catalogueSeparator) ||
      !ReadSeparator("VELMIX_LIST_SERVICE_SEPARATOR", options.listServiceSeparator)) {
    return EXIT_FAILURE;
  }

  // Blocked before the server's threads start, so that only the wait below receives them.
  sigset_t endings;
  sigemptyset(&endings);
  sigaddset(&endings, SIGINT);
  sigaddset(&endings, SIGTERM);
  pthread_sigmask(SIG_BLOCK, &endings, nullptr);

  const auto server = velmix::ContentServer::Start(options);
  if (!server) throw std::runtime_error(server.error().message);
  fmt::print("{}\n", (*server)->settings().catalogueHost);
  // Into a pipe or file, the line would otherwise stay in the buffer while the program waits.
  std::fflush(stdout);

  int received = 0;
  // The blocked signal is taken here, not by a handler, so the return destroys the server in the
  // normal way.
  sigwait(&endings, &received);
  return EXIT_SUCCESS;
}

}  // namespace

int main(int argc, char** argv) {
  try {
    return Serve(argc, argv);
  } catch (const std::exception& exception) {
    std::fprintf(stderr, "velmix-server: %s\n", exception.what());
    return EXIT_FAILURE;
  }
}
