#pragma once
// Template parts of DataHandler's stage-file conversion; included by DataHandler.h only.

#include <string>

#include "Classes/Game/Data/StageReader.h"

template <typename T>
DataSequence<T> DataHandler::convertValueMapToDataSequence(const VariantMap& map) {
    DataSequence<T> out;
    StageReader reader(StageReadMode::Lenient);
    reader.readSequence(map, out);
    return out;
}

template <typename T>
DataMatrix<T> DataHandler::convertValueMapToDataMatrix(const VariantMap& map) {
    DataMatrix<T> out;
    StageReader reader(StageReadMode::Lenient);
    reader.readMatrix(map, out);
    return out;
}

template <typename T>
VariantMap DataHandler::convertDataSequenceToValueMap(const DataSequence<T>& sequence) {
    VariantMap out;
    for (const auto& [key, record] : sequence) {
        out.emplace(std::to_string(key), VariantValue(convertDataToMap(record)));
    }
    return out;
}

template <typename T>
VariantMap DataHandler::convertDataMatrixToValueMap(const DataMatrix<T>& matrix) {
    VariantMap out;
    for (const auto& [column, inner] : matrix) {
        VariantMap column_map;
        for (const auto& [index, record] : inner) {
            column_map.emplace(std::to_string(index), VariantValue(convertDataToMap(record)));
        }
        out.emplace(std::to_string(column), VariantValue(std::move(column_map)));
    }
    return out;
}
