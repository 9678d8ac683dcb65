#include "admin/suporte/hash_cupom.h"

#include "common/hash_registros.h"
#include "platform/db/clientdataset.h"
#include "platform/db/connection.h"
#include "platform/db/provider.h"
#include "platform/db/statement.h"

#include <QString>

#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace zx::admin::suporte {
namespace hash_cupom {

// A changed row's value as it stood before the change (the values of an inserted row): the row
// the stored hash belongs to. Null when the dataset lacks the column. A deleted row is listed
// too and simply not found afterwards.
db::Value valor(db::ClientDataSet& ds, db::Record& r, std::string_view coluna) {
    const db::DeltaRecord d(ds, r, db::UpdateKind::Modify);
    const int i = d.fieldIndex(coluna);
    return i < 0 ? db::Value() : d.oldValue(i);
}

// The stocked products the coupon's items are made of, `filtro` choosing the items.
void lista_composicao(db::Connection& banco, const std::string& origem, const std::string& filtro,
                      const std::vector<std::pair<std::string, db::Value>>& parametros,
                      int empresa) {
    db::Statement st(banco,
                     "SELECT DISTINCT PC.CADASTRO AS PRODUTO FROM " + origem + R"sql(
  LEFT JOIN CAD_IT_PRODUTO_COMPOSICAO IPC ON IPC.EMPRESA = P.EMPRESA AND IPC.PRODUTO = P.CADASTRO
  LEFT JOIN CAD_PRODUTO PC ON PC.EMPRESA = P.EMPRESA AND PC.CADASTRO = IPC.PRODUTO_COMPOSICAO
 WHERE PC.CONTROLA_ESTOQUE = '2' AND )sql" +
                         filtro,
                     banco.openTransaction());
    for (const auto& [nome, v] : parametros) {
        st.param(nome) = v;
    }
    st.execute();
    while (st.next()) {
        registros_hash.push_back(registro_hash(
            QStringLiteral("CAD_PRODUTO"), {{QStringLiteral("EMPRESA"), QString::number(empresa)},
                                            {QStringLiteral("CADASTRO"), st.field(0).asString()}}));
    }
}

// The document a coupon came from, from the dataset when it carries it, else as stored.
std::pair<QString, db::Value> documento(
    db::Connection& banco, db::ClientDataSet& ds, db::Record& r,
    const std::vector<std::pair<std::string, db::Value>>& chave) {
    const db::DeltaRecord d(ds, r, db::UpdateKind::Modify);
    if (d.fieldIndex("DOCUMENTO") >= 0 && d.fieldIndex("NUMERO_DOCUMENTO") >= 0) {
        return {d.oldValue("DOCUMENTO").asString(), d.oldValue("NUMERO_DOCUMENTO")};
    }
    db::Statement st(banco, R"sql(SELECT DOCUMENTO, NUMERO_DOCUMENTO FROM MOV_CUPOM_FISCAL
 WHERE EMPRESA = :EMPRESA AND CAIXA = :CAIXA AND ANO = :ANO AND NUMERO = :NUMERO)sql",
                     banco.openTransaction());
    for (const auto& [nome, v] : chave) {
        st.param(nome) = v;
    }
    st.execute();
    std::pair<QString, db::Value> r2;
    if (st.next()) {
        r2 = {st.field(0).asString(), st.field(1)};
    }
    st.close();
    return r2;
}

// Before the coupon headers are applied: each coupon (by its own company), the service order it
// came from and the stocked products its items are made of, checked as they stand.
struct AntesCupom {
    void operator()(db::Provider& p, db::ClientDataSet& ds) const {
        db::Connection& banco = p.connection();
        registros_hash.clear();
        for (db::Record* r : ds.changeLog()) {
            const db::Value numero = valor(ds, *r, "NUMERO");
            if (numero.isNull() || numero.asInt64() <= 0) {
                continue;
            }
            const int empresa = valor(ds, *r, "EMPRESA").asInteger();
            const std::vector<std::pair<std::string, db::Value>> chave = {
                {"EMPRESA", empresa},
                {"CAIXA", valor(ds, *r, "CAIXA")},
                {"ANO", valor(ds, *r, "ANO")},
                {"NUMERO", numero}};
            registros_hash.push_back(
                registro_hash(QStringLiteral("MOV_CUPOM_FISCAL"),
                              {{QStringLiteral("EMPRESA"), QString::number(empresa)},
                               {QStringLiteral("CAIXA"), chave[1].second.asString()},
                               {QStringLiteral("ANO"), chave[2].second.asString()},
                               {QStringLiteral("NUMERO"), numero.asString()}}));
            const auto [tipo, numero_documento] = documento(banco, ds, *r, chave);
            if (tipo == QLatin1String("OS") && !numero_documento.isNull()) {
                registros_hash.push_back(
                    registro_hash(QStringLiteral("MOV_ORDEM_SERVICO"),
                                  {{QStringLiteral("EMPRESA"), QString::number(empresa)},
                                   {QStringLiteral("NUMERO"), numero_documento.asString()}}));
            }
            if (tipo != QLatin1String("NF")) {
                lista_composicao(
                    banco,
                    "MOV_IT_CUPOM_FISCAL IC LEFT JOIN CAD_PRODUTO P ON P.EMPRESA = IC.EMPRESA AND "
                    "P.CADASTRO = IC.PRODUTO",
                    "IC.EMPRESA = :EMPRESA AND IC.CAIXA = :CAIXA AND IC.ANO = :ANO AND IC.NUMERO = "
                    ":NUMERO",
                    chave, empresa);
            }
        }
        verifica_hash_registros(banco);
    }
};

// Before the coupon items are applied: each item (by its own company) and the stocked products
// its product is made of.
struct AntesItemCupom {
    void operator()(db::Provider& p, db::ClientDataSet& ds) const {
        db::Connection& banco = p.connection();
        registros_hash.clear();
        std::map<int, std::set<std::int64_t>> produtos;
        for (db::Record* r : ds.changeLog()) {
            const db::Value seq = valor(ds, *r, "SEQ");
            if (seq.isNull() || seq.asInt64() <= 0) {
                continue;
            }
            const int empresa = valor(ds, *r, "EMPRESA").asInteger();
            registros_hash.push_back(
                registro_hash(QStringLiteral("MOV_IT_CUPOM_FISCAL"),
                              {{QStringLiteral("EMPRESA"), QString::number(empresa)},
                               {QStringLiteral("CAIXA"), valor(ds, *r, "CAIXA").asString()},
                               {QStringLiteral("ANO"), valor(ds, *r, "ANO").asString()},
                               {QStringLiteral("NUMERO"), valor(ds, *r, "NUMERO").asString()},
                               {QStringLiteral("SEQ"), seq.asString()}}));
            const db::Value produto = valor(ds, *r, "PRODUTO");
            if (!produto.isNull()) {
                produtos[empresa].insert(produto.asInt64());
            }
        }
        for (const auto& [empresa, codigos] : produtos) {
            // Whole numbers only go into the list.
            std::string lista;
            for (std::int64_t c : codigos) {
                lista += (lista.empty() ? "" : ", ") + std::to_string(c);
            }
            lista_composicao(banco, "CAD_PRODUTO P",
                             "P.EMPRESA = :EMPRESA AND P.CADASTRO IN (" + lista + ")",
                             {{"EMPRESA", empresa}}, empresa);
        }
        verifica_hash_registros(banco);
    }
};

// After either apply: the listed rows' new hashes, in the same transaction.
struct Depois {
    void operator()(db::Provider& p, db::ClientDataSet&) const {
        grava_hash_registros(p.connection());
    }
};

}  // namespace hash_cupom

void liga_hash_cupom_fiscal(db::ClientDataSet& cdscupom_fiscal,
                            db::ClientDataSet& cdsit_cupom_fiscal) {
    if (db::Provider* p = cdscupom_fiscal.provider()) {
        p->onUpdateData = hash_cupom::AntesCupom{};
        p->afterApplyUpdates = hash_cupom::Depois{};
    }
    if (db::Provider* p = cdsit_cupom_fiscal.provider()) {
        p->onUpdateData = hash_cupom::AntesItemCupom{};
        p->afterApplyUpdates = hash_cupom::Depois{};
    }
}

bool hash_mantido_por_gancho(const db::ClientDataSet& dataset) {
    const db::Provider* p = dataset.provider();
    return p && (p->onUpdateData.target<hash_cupom::AntesCupom>() != nullptr ||
                 p->onUpdateData.target<hash_cupom::AntesItemCupom>() != nullptr);
}

}  // namespace zx::admin::suporte
