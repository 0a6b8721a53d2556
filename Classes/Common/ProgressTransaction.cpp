/*
 * Opens a store transaction on construction and ends it exactly once, through commit() or, failing
 * that, the destructor.
 */
#include "Classes/Common/ProgressTransaction.h"

#include "Engine/Base/SettingsStore.h"

ProgressTransaction::ProgressTransaction() {
    SettingsStore::getInstance().beginTransaction();
}

ProgressTransaction::~ProgressTransaction() {
    commit();
}

bool ProgressTransaction::commit() {
    if (!committed_) {
        committed_ = true;
        saved_ = SettingsStore::getInstance().commitTransaction();
    }
    return saved_;
}
