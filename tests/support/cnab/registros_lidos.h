#pragma once
// The JSON the independent CNAB reader prints (tests/support/cnab/leitor_cnab.py), as the round
// tests of the bank files look into it.

#include <QJsonArray>
#include <QJsonObject>
#include <QLatin1StringView>

#include <vector>

namespace zx::test {

// The fields of every record of one kind, in file order.
inline std::vector<QJsonObject> registros_lidos(const QJsonObject& lido, const char* nome) {
    std::vector<QJsonObject> r;
    for (const auto& v : lido.value(QStringLiteral("registros")).toArray()) {
        const QJsonObject o = v.toObject();
        if (o.value(QStringLiteral("registro")).toString() == QLatin1StringView(nome))
            r.push_back(o.value(QStringLiteral("campos")).toObject());
    }
    return r;
}

inline QString campo_lido(const QJsonObject& campos, const char* nome) {
    return campos.value(QLatin1StringView(nome)).toString();
}

}  // namespace zx::test
