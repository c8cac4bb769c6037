/*
 * Wraps a real session opened from a location and forwards its calls to it, with two things a test
 * can change. When `transactions` is false, begin, commit, rollback and enlist do not reach the
 * store: each sets a NotSupported last error and returns that code, while inTransaction still
 * reports the wrapped store's own state. Every table handed out is a ProxyTable around the store's
 * own table. A ProxyTable appends each command call to `commands` under its table's name before
 * passing it on, and forwards every other call unchanged. The tables hold a reference to the
 * proxy, so the proxy must outlive every table it made.
 */
#pragma once
// A data store for tests that passes everything to the store at a location (a directory or a server's URI,
// data/data_store.h), except what a test changes: it can play a driver without transactions, and it notes the
// driver commands its tables get.

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "data/data_store.h"
#include "runtime/process/last_error.h"
#include "runtime/storage/session.h"

namespace access_test {

class ProxyStore final : public runtime::storage::Session {
 public:
  struct Command {
    // Taken from the inner table's definition at the moment the command is sent.
    std::string table;  // the table's name
    std::string text;
  };

  // The real session comes from data::openSession, so a directory or a server location works the
  // same way; every forwarded call lands on this session.
  explicit ProxyStore(const std::string& location) : store_(data::openSession(location)) {}

  // This is read on every transaction call rather than once, so a test may switch it between
  // calls.
  bool transactions = true;
  // Commands from all tables of this proxy go into one list in call order, and nothing here clears
  // it; a test clears it itself before the action it wants to observe.
  std::vector<Command> commands;

  // A new wrapper is made on each call and owns the table the real store makes for def; two calls
  // for one definition give two separate wrappers.
  std::unique_ptr<runtime::storage::Table> table(const runtime::TableDef& def) override {
    return std::make_unique<ProxyTable>(*this, store_->table(def));
  }
  // The timeout is passed through untouched when transactions are on.
  int begin(int timeoutSeconds) override { return transactions ? store_->begin(timeoutSeconds) : refused(); }
  int commit() override { return transactions ? store_->commit() : refused(); }
  int rollback() override { return transactions ? store_->rollback() : refused(); }
  bool inTransaction() const override { return store_->inTransaction(); }
  // The real store knows only its own tables, so a ProxyTable is unwrapped to the table inside it;
  // a table made elsewhere is passed as it is.
  int enlist(runtime::storage::Table& table) override {
    if (!transactions) return refused();
    auto* proxy = dynamic_cast<ProxyTable*>(&table);
    return store_->enlist(proxy != nullptr ? proxy->inner() : table);
  }
  void beginRead() override { store_->beginRead(); }
  void endRead() override { store_->endRead(); }
  std::uint64_t changeCount() const override { return store_->changeCount(); }
  int integrityCheck(std::string& result) override { return store_->integrityCheck(result); }

 private:
  // The text goes into the last error, so a caller that reports runtime::lastErrorText explains
  // the refusal, and the same code is returned to the caller.
  static int refused() {
    runtime::setLastError(runtime::ErrorCode::NotSupported, "Este almacenamiento no tiene transacciones.");
    return runtime::ErrorCode::NotSupported;
  }

  class ProxyTable final : public runtime::storage::Table {
   public:
    ProxyTable(ProxyStore& store, std::unique_ptr<runtime::storage::Table> inner)
        : store_(store), inner_(std::move(inner)) {}

    runtime::storage::Table& inner() { return *inner_; }

    // The command is noted before it is forwarded, so a command the inner table rejects still
    // appears in the list.
    int command(std::string_view text) override {
      store_.commands.push_back({std::string(def().name), std::string(text)});
      return inner_->command(text);
    }

    // The definition is the inner table's, which is also where the name recorded by command comes
    // from.
    const runtime::TableDef& def() const override { return inner_->def(); }
    int open(std::uint8_t mode) override { return inner_->open(mode); }
    int close() override { return inner_->close(); }
    bool isOpen() const override { return inner_->isOpen(); }
    int create() override { return inner_->create(); }
    int buildKeys() override { return inner_->buildKeys(); }
    int verify(std::vector<runtime::storage::SchemaProblem>& problems) override { return inner_->verify(problems); }
    int add(const runtime::RecordBuffer& record) override { return inner_->add(record); }
    int put(const runtime::RecordBuffer& record) override { return inner_->put(record); }
    int erase() override { return inner_->erase(); }
    int get(int key, const runtime::RecordBuffer& values, runtime::RecordBuffer& record) override {
      return inner_->get(key, values, record);
    }
    int getAt(int key, const runtime::storage::Position& position, runtime::RecordBuffer& record) override {
      return inner_->getAt(key, position, record);
    }
    int set(int key) override { return inner_->set(key); }
    int set(int key, const runtime::RecordBuffer& values) override { return inner_->set(key, values); }
    int set(int key, const runtime::RecordBuffer& values, int components) override {
      return inner_->set(key, values, components);
    }
    int setAt(int key, const runtime::storage::Position& position) override { return inner_->setAt(key, position); }
    int next(runtime::RecordBuffer& record) override { return inner_->next(record); }
    int previous(runtime::RecordBuffer& record) override { return inner_->previous(record); }
    runtime::storage::Position position(int key) const override { return inner_->position(key); }
    int records(std::int64_t& count) override { return inner_->records(count); }
    int flush() override { return inner_->flush(); }
    int watch() override { return inner_->watch(); }
    runtime::storage::StateHandle saveState() override { return inner_->saveState(); }
    int restoreState(runtime::storage::StateHandle handle) override { return inner_->restoreState(handle); }
    void freeState(runtime::storage::StateHandle handle) override { inner_->freeState(handle); }
    void setKeyOnly(bool keyOnly) override { inner_->setKeyOnly(keyOnly); }
    void setScreen(runtime::storage::RecordScreen screen) override { inner_->setScreen(std::move(screen)); }
    std::uint64_t storeReads() const override { return inner_->storeReads(); }
    void setReadAhead(int records) override { inner_->setReadAhead(records); }
    int readAhead() const override { return inner_->readAhead(); }

   private:
    // This is the owning proxy; the wrapper writes into its command list.
    ProxyStore& store_;
    std::unique_ptr<runtime::storage::Table> inner_;
  };

  // It is owned here, and every forwarded session call and every table the proxy makes comes from
  // it.
  std::unique_ptr<runtime::storage::Session> store_;
};

}  // namespace access_test
