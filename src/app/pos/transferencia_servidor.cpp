// The till's off-line work moved to the server: coupons, payment lines, titles, settlements,
// cheques and Z reductions, each with its mirror row, in one server transaction; removed from
// the till only once the server has committed them.
#include "app/pos/udm_frente_caixa.h"
#include "app/sessao.h"
#include "app/tributos_item_nota.h"
#include "app/udm.h"
#include "common/geradores.h"
#include "common/hash_registros.h"
#include "common/mensagens.h"
#include "common/salvamento.h"
#include "common/ubarra_progresso.h"
#include "common/uglobal.h"
#include "platform/db/error.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"
#include "platform/ui/abort.h"

#include <initializer_list>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace zx {
namespace {

// Till numbers of cheques and Z reductions to the numbers the server gave them. Any till
// number has its place: the till's yearly generators are not bounded.
using MapaNumeros = std::map<std::int64_t, std::int64_t>;

bool numerico(const db::Field& f) {
    return f.dataType() == db::ColumnInfo::Type::Float || f.dataType() == db::ColumnInfo::Type::Numeric;
}

// Copies the till row's columns into the server row being appended: numbers taken to their
// decimals (a missing one as 0), everything else as it is. Columns the server row lacks, and
// those the caller fills itself, are skipped.
void copiaLinha(const db::Statement& origem, db::ClientDataSet& destino, int casas,
                std::initializer_list<const char*> tres_casas = {}, std::initializer_list<const char*> exceto = {}) {
    const std::set<std::string> tres(tres_casas.begin(), tres_casas.end());
    const std::set<std::string> fora(exceto.begin(), exceto.end());
    for (int i = 0; i < destino.fieldCount(); ++i) {
        db::Field& f = destino.field(i);
        if (f.fieldKind() != db::FieldKind::Data || fora.count(f.fieldName())) {
            continue;
        }
        const int j = origem.fieldIndex(f.fieldName());
        if (j < 0) {
            continue;
        }
        const db::Value& v = origem.field(j);
        if (numerico(f)) {
            const int n = tres.count(f.fieldName()) ? 3 : casas;
            f.setValue(v.isNull() ? 0.0 : arredonda_valor(v.asDouble(), n));
        } else {
            f.setValue(v);
        }
    }
}

// A key value as the mirror enciphers it: numbers as their integer text.
QString textoChave(db::Field& f) {
    if (f.dataType() == db::ColumnInfo::Type::String || f.dataType() == db::ColumnInfo::Type::FixedChar) {
        return f.asString();
    }
    return QString::number(f.asInt64());
}

// One mirror row holding the enciphered key of the server row just posted.
void espelha(db::ClientDataSet& origem, db::ClientDataSet& espelho, std::initializer_list<const char*> chave) {
    espelho.append();
    for (const char* c : chave) {
        espelho.fieldByName(c).setValue(criptografa_texto_registro(textoChave(origem.fieldByName(c))));
    }
    espelho.post();
}

// Each row once, however many copied rows touch it (a product sold in many coupons).
void listaHash(std::set<RegistroHash>& listados, const char* tabela,
               std::initializer_list<std::pair<const char*, QString>> chave) {
    RegistroHash r;
    r[0] = QStringLiteral("S");
    r[1] = QString::fromLatin1(tabela);
    r[2] = QString::number(static_cast<int>(chave.size()));
    std::size_t i = 3;
    for (const auto& [coluna, valor] : chave) {
        r[i++] = QString::fromLatin1(coluna);
        r[i++] = valor;
    }
    if (listados.insert(r).second) {
        registros_hash.push_back(r);
    }
}

// Runs the query on the till and hands each row to `linha`.
template <class F>
void paraCada(db::Connection& caixa, const char* sql, F linha) {
    db::Statement st(caixa, sql);
    st.execute();
    while (st.next()) {
        linha(st);
    }
}

// The hashes of a whole backlog are read and written in one transaction, not one each.
template <class F>
void emUmaTransacao(db::Connection& banco, F trabalho) {
    db::Transaction& tx = banco.defaultTransaction();
    tx.startIfNone();
    try {
        trabalho();
        tx.commit();
    } catch (...) {
        if (tx.active()) {
            tx.rollback();
        }
        throw;
    }
}

QString texto(const db::Statement& st, const char* coluna) {
    return st.fieldByName(coluna).asString();
}

}  // namespace

void Tdm_frente_caixa::transfere_dados_servidor() {
    if (!reconecta_banco_servidor()) {
        return;
    }
    inicia_barra_progresso(0, QStringLiteral("Transferindo os Dados. Aguarde..."));
    MapaNumeros mapa_numero_cheque;
    MapaNumeros mapa_numero_reducao_z;
    Tdm& s = *dm;
    // In the order they are applied.
    const std::vector<db::ClientDataSet*> servidor{
        &s.cdscupom_fiscal,           &s.cdscupom_fiscal_espelho,       &s.cdsit_cupom_fiscal,
        &s.cdsit_cupom_fiscal_espelho, &s.cdscupom_fiscal_condicao_pagto, &s.cdscupom_fiscal_pagto_espelho,
        &s.cdscontas_receber,         &s.cdscheque_recebido,            &s.cdsit_contas_receber,
        &s.cdscupom_fiscal_reducao_z, &s.cdscupom_reducao_z_espelho,    &s.cdsit_cupom_fiscal_reducao_z,
        &s.cdsit_cupom_reducao_z_espelho};
    struct Encerra {
        const std::vector<db::ClientDataSet*>& ds;
        ~Encerra() {
            for (db::ClientDataSet* d : ds) {
                if (d->active()) {
                    d->cancelUpdates();
                    d->close();
                }
            }
            finaliza_barra_progresso();
        }
    } encerra{servidor};
    const auto descarta = [&] {
        for (db::ClientDataSet* d : servidor) {
            if (d->active()) {
                if (d->state() != db::ClientDataSet::State::Browse) {
                    d->cancel();
                }
                d->cancelUpdates();
            }
        }
        if (s.Firebird.inTransaction()) {
            s.Firebird.defaultTransaction().rollback();
        }
    };
    try {
        carrega_dados_sessao_frente_caixa();
        // Opened with no key, they start empty: insertion buffers only.
        for (db::ClientDataSet* d : servidor) {
            d->close();
            for (const char* p : {"EMPRESA", "CAIXA", "ANO", "NUMERO", "SEQ", "CONDICAO_PAGAMENTO", "DOCUMENTO",
                                  "CLIENTE", "SERIE", "PARCELA"}) {
                d->provider()->param(p) = db::Value();
            }
            d->open();
        }
        erro_gravacao = false;
        registros_hash.clear();
        std::set<RegistroHash> listados;

        paraCada(Firebird, "SELECT * FROM MOV_CUPOM_FISCAL ORDER BY EMPRESA, CAIXA, ANO, NUMERO",
                 [&](const db::Statement& t) {
                     s.cdscupom_fiscal.append();
                     copiaLinha(t, s.cdscupom_fiscal, 2, {"PERCENTUAL_CARTAO_FIDELIDADE"});
                     s.cdscupom_fiscal.post();
                     espelha(s.cdscupom_fiscal, s.cdscupom_fiscal_espelho, {"EMPRESA", "CAIXA", "ANO", "NUMERO"});
                     if (texto(t, "DOCUMENTO") == QLatin1String("OS")) {
                         listaHash(listados, "MOV_ORDEM_SERVICO",
                                   {{"EMPRESA", texto(t, "EMPRESA")}, {"NUMERO", texto(t, "NUMERO_DOCUMENTO")}});
                     }
                 });
        paraCada(Firebird, "SELECT * FROM MOV_IT_CUPOM_FISCAL ORDER BY EMPRESA, CAIXA, ANO, NUMERO, SEQ",
                 [&](const db::Statement& t) {
                     s.cdsit_cupom_fiscal.append();
                     copiaLinha(t, s.cdsit_cupom_fiscal, 3);
                     s.cdsit_cupom_fiscal.post();
                     espelha(s.cdsit_cupom_fiscal, s.cdsit_cupom_fiscal_espelho,
                             {"EMPRESA", "CAIXA", "ANO", "NUMERO", "SEQ"});
                     listaHash(listados, "CAD_PRODUTO", {{"EMPRESA", texto(t, "EMPRESA")}, {"CADASTRO", texto(t, "PRODUTO")}});
                 });
        paraCada(Firebird,
                 "SELECT * FROM MOV_CUPOM_FISCAL_CONDICAO_PAGTO ORDER BY EMPRESA, CAIXA, ANO, NUMERO, "
                 "CONDICAO_PAGAMENTO",
                 [&](const db::Statement& t) {
                     s.cdscupom_fiscal_condicao_pagto.append();
                     copiaLinha(t, s.cdscupom_fiscal_condicao_pagto, 2);
                     s.cdscupom_fiscal_condicao_pagto.post();
                     espelha(s.cdscupom_fiscal_condicao_pagto, s.cdscupom_fiscal_pagto_espelho,
                             {"EMPRESA", "CAIXA", "ANO", "NUMERO", "CONDICAO_PAGAMENTO"});
                 });
        paraCada(Firebird,
                 "SELECT * FROM MOV_CONTAS_RECEBER ORDER BY EMPRESA, CAIXA, DOCUMENTO, CLIENTE, NUMERO, SERIE, PARCELA",
                 [&](const db::Statement& t) {
                     s.cdscontas_receber.append();
                     copiaLinha(t, s.cdscontas_receber, 2, {"PERCENTUAL_CARTAO_FIDELIDADE"});
                     s.cdscontas_receber.post();
                 });
        paraCada(Firebird, "SELECT * FROM MOV_CHEQUE_RECEBIDO ORDER BY EMPRESA, NUMERO", [&](const db::Statement& t) {
            s.cdscheque_recebido.append();
            copiaLinha(t, s.cdscheque_recebido, 2, {}, {"NUMERO"});
            const std::int64_t numero = gera_proximo_codigo(s.Firebird, QStringLiteral("MOV_CHEQUE_RECEBIDO"));
            s.cdscheque_recebido.fieldByName("NUMERO").setValue(numero);
            s.cdscheque_recebido.post();
            mapa_numero_cheque[t.fieldByName("NUMERO").asInt64()] = numero;
        });
        paraCada(Firebird,
                 "SELECT * FROM MOV_IT_CONTAS_RECEBER ORDER BY EMPRESA, CAIXA, DOCUMENTO, CLIENTE, NUMERO, SERIE, "
                 "PARCELA, SEQ",
                 [&](const db::Statement& t) {
                     db::ClientDataSet& d = s.cdsit_contas_receber;
                     d.append();
                     copiaLinha(t, d, 2, {}, {"CHEQUE_RECEBIDO", "OPERADORA_CARTAO"});
                     const std::int64_t cheque = t.fieldByName("CHEQUE_RECEBIDO").asInt64();
                     if (cheque > 0) {
                         // A cheque this transfer did not carry points nowhere.
                         const auto it = mapa_numero_cheque.find(cheque);
                         d.fieldByName("CHEQUE_RECEBIDO").setValue(it == mapa_numero_cheque.end() ? 0 : it->second);
                     }
                     const std::int64_t operadora = t.fieldByName("OPERADORA_CARTAO").asInt64();
                     if (operadora > 0) {
                         d.fieldByName("OPERADORA_CARTAO").setValue(operadora);
                     }
                     d.post();
                 });
        paraCada(Firebird, "SELECT * FROM MOV_CUPOM_FISCAL_REDUCAO_Z ORDER BY EMPRESA, NUMERO", [&](const db::Statement& t) {
            db::ClientDataSet& z = s.cdscupom_fiscal_reducao_z;
            z.append();
            copiaLinha(t, z, 2, {},
                       {"NUMERO", "STATUS_ENVIO", "NUMERO_SERIE_CRIPTOGRAFADO", "DATA_MOVIMENTO_CRIPTOGRAFADO",
                        "RECIBO_PAF_ECF"});
            const std::int64_t numero = gera_proximo_codigo(s.Firebird, QStringLiteral("MOV_CUPOM_FISCAL_REDUCAO_Z"));
            z.fieldByName("NUMERO").setValue(numero);
            z.fieldByName("STATUS_ENVIO").setAsString(QStringLiteral("Pendente"));
            z.fieldByName("NUMERO_SERIE_CRIPTOGRAFADO")
                .setValue(criptografa_texto_registro(texto(t, "NUMERO_SERIE_IMPRESSORA_FISCAL")));
            z.fieldByName("DATA_MOVIMENTO_CRIPTOGRAFADO")
                .setValue(criptografa_texto_registro(
                    t.fieldByName("DATA_MOVIMENTO").asDate().toString(QStringLiteral("yyyy-MM-dd"))));
            z.post();
            mapa_numero_reducao_z[t.fieldByName("NUMERO").asInt64()] = numero;
            espelha(z, s.cdscupom_reducao_z_espelho, {"EMPRESA", "NUMERO"});
            listaHash(listados, "MOV_CUPOM_FISCAL_REDUCAO_Z", {{"EMPRESA", texto(t, "EMPRESA")}, {"NUMERO", QString::number(numero)}});
        });
        paraCada(Firebird, "SELECT * FROM MOV_IT_CUPOM_FISCAL_REDUCAO_Z ORDER BY EMPRESA, NUMERO, SEQ",
                 [&](const db::Statement& t) {
                     db::ClientDataSet& l = s.cdsit_cupom_fiscal_reducao_z;
                     l.append();
                     copiaLinha(t, l, 2, {}, {"NUMERO"});
                     const auto it = mapa_numero_reducao_z.find(t.fieldByName("NUMERO").asInt64());
                     l.fieldByName("NUMERO").setValue(it == mapa_numero_reducao_z.end() ? 0 : it->second);
                     l.post();
                     espelha(l, s.cdsit_cupom_reducao_z_espelho, {"EMPRESA", "NUMERO", "SEQ"});
                     listaHash(listados, "MOV_IT_CUPOM_FISCAL_REDUCAO_Z", {{"EMPRESA", QString::number(empresa_atual)},
                                                                  {"NUMERO", l.fieldByName("NUMERO").asString()},
                                                                  {"SEQ", texto(t, "SEQ")}});
                 });

        emUmaTransacao(s.Firebird, [&] { verifica_hash_registros(s.Firebird); });
        // One server transaction: a refused row (or any failure on the way) leaves the server
        // without any of this run's rows and the till as it was.
        erro_gravacao = !salva_alteracoes(s.Firebird, servidor);
        if (erro_gravacao) {
            descarta();
        } else {
            // Everything carried is removed in one till transaction; when that fails the rows
            // stay and the next transfer offers them again.
            db::Transaction tx(Firebird);
            tx.start();
            try {
                for (const char* sql : {"DELETE FROM MOV_IT_CONTAS_RECEBER", "DELETE FROM MOV_CUPOM_FISCAL",
                                        "DELETE FROM MOV_CONTAS_RECEBER", "DELETE FROM MOV_CHEQUE_RECEBIDO",
                                        "DELETE FROM MOV_IT_CUPOM_FISCAL_REDUCAO_Z",
                                        "DELETE FROM MOV_CUPOM_FISCAL_REDUCAO_Z"}) {
                    db::Statement st(Firebird, sql, &tx);
                    st.execute();
                }
                tx.commit();
            } catch (...) {
                if (tx.active()) {
                    tx.rollback();
                }
                throw;
            }
        }
        emUmaTransacao(s.Firebird, [&] { grava_hash_registros(s.Firebird); });
    } catch (const Abort&) {
        descarta();
        throw;
    } catch (const db::Error& e) {
        descarta();
        mostra_mensagem(e.message());
    } catch (const std::exception& e) {
        descarta();
        mostra_mensagem(QString::fromUtf8(e.what()));
    }
}

}  // namespace zx
