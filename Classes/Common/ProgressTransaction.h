#pragma once

// Groups the saved-progress writes made while it lives (through PrivateUserDefault, by any
// caller) into one durable rewrite of the settings file, so that a crash or a kill at any
// moment leaves all of them on disk or none. The end of a run uses one for its bookkeeping:
// best distance, trial, unlocked stage, clear count.
//
// Transactions nest: only the outermost one writes. While one is open the writes only reach
// memory; their setters' results say whether the store can still write at all (not whether
// the disk took them), and commit() says whether it did.
class ProgressTransaction {
  public:
    ProgressTransaction();
    // Commits when commit() was not called (its result is then only logged by the store).
    ~ProgressTransaction();
    ProgressTransaction(const ProgressTransaction&) = delete;
    ProgressTransaction& operator=(const ProgressTransaction&) = delete;

    // Ends the transaction: true when everything written in it is on disk (or will be written
    // by an outer transaction), false when the write failed (the items stay in memory and the
    // next successful flush writes them). A second call returns the first one's result.
    bool commit();

  private:
    bool committed_ = false;
    bool saved_ = false;
};
