// The till's finished work moved to the server: coupons "Faturado" or "Cancelado" with their
// items, payment lines, titles, settlements and cheques, and the Z reductions, each with its
// mirror row, in one server transaction; removed from the till, row by row as carried, only
// once the server has committed them. A run killed between the two commits is safe to repeat.
#include "app/pos/cancelamento_cupom_servidor.h"
#include "app/pos/udm_frente_caixa.h"
#include "app/sessao.h"
#include "app/tributos_item_nota.h"
#include "app/udm.h"
#include "common/erros_banco.h"
#include "common/geradores.h"
#include "common/hash_registros.h"
#include "common/mensagens.h"
#include "common/ponto_falha.h"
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
// Named: the file is compiled in a batch with others of the library.
namespace transferencia_servidor {

// Till numbers of cheques and Z reductions to the numbers the server gave them. Any till
// number has its place: the till's yearly generators are not bounded.
using MapaNumeros = std::map<std::int64_t, std::int64_t>;

bool numerico(const db::Field& f) {
    return f.dataType() == db::ColumnInfo::Type::Float ||
           f.dataType() == db::ColumnInfo::Type::Numeric;
}

// Copies the till row's columns into the server row being appended: numbers taken to their
// decimals (a missing one as 0), everything else as it is. Columns the server row lacks, and
// those the caller fills itself, are skipped.
void copiaLinha(const db::Statement& origem, db::ClientDataSet& destino, int casas,
                std::initializer_list<const char*> tres_casas = {},
                std::initializer_list<const char*> exceto = {}) {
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
    if (f.dataType() == db::ColumnInfo::Type::String ||
        f.dataType() == db::ColumnInfo::Type::FixedChar) {
        return f.asString();
    }
    return QString::number(f.asInt64());
}

// One mirror row holding the enciphered key of the server row just posted.
void espelha(db::ClientDataSet& origem, db::ClientDataSet& espelho,
             std::initializer_list<const char*> chave) {
    espelho.append();
    for (const char* c : chave) {
        espelho.fieldByName(c).setValue(
            criptografa_texto_registro(textoChave(origem.fieldByName(c))));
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

// A coupon's key as text, for the sets below; a title names its coupon's year in SERIE.
QString chaveCupom(const db::Statement& st, const char* ano = "ANO") {
    return texto(st, "EMPRESA") + QLatin1Char('|') + texto(st, "CAIXA") + QLatin1Char('|') +
           texto(st, ano) + QLatin1Char('|') + texto(st, "NUMERO");
}

// " WHERE A = ? AND B = ?..." over the key's columns, in their order.
std::string condicaoChave(const std::vector<const char*>& colunas) {
    std::string sql = " WHERE ";
    for (std::size_t i = 0; i < colunas.size(); ++i) {
        sql += std::string(i ? " AND " : "") + colunas[i] + " = ?";
    }
    return sql;
}

// The rows of one till table this transfer carries, by key: only they are deleted from the
// till once the server has them.
class Levados {
public:
    Levados(const char* tabela, std::initializer_list<const char*> colunas)
        : tabela_(tabela), colunas_(colunas) {}
    void anota(const db::Statement& st) {
        std::vector<db::Value> chave;
        chave.reserve(colunas_.size());
        for (const char* c : colunas_) {
            chave.push_back(st.fieldByName(c));
        }
        chaves_.push_back(std::move(chave));
    }
    void exclui(db::Connection& caixa, db::Transaction& tx) const {
        if (chaves_.empty()) {
            return;
        }
        db::Statement st(caixa, std::string("DELETE FROM ") + tabela_ + condicaoChave(colunas_),
                         &tx);
        for (const auto& chave : chaves_) {
            for (std::size_t i = 0; i < chave.size(); ++i) {
                st.param(static_cast<int>(i)) = chave[i];
            }
            st.execute();
        }
    }

private:
    const char* tabela_;
    std::vector<const char*> colunas_;
    std::vector<std::vector<db::Value>> chaves_;
};

// Whether the server holds the row of that key already: carried by a transfer whose till
// deletion never happened.
class NoServidor {
public:
    NoServidor(db::Connection& servidor, const char* tabela,
               std::initializer_list<const char*> colunas)
        // In the server's transaction, which the transfer commits once: not one per row.
        : colunas_(colunas), st_(servidor, &servidor.defaultTransaction()) {
        st_.prepare(std::string("SELECT 1 FROM ") + tabela + condicaoChave(colunas_));
    }
    bool operator()(const db::Statement& linha) {
        for (std::size_t i = 0; i < colunas_.size(); ++i) {
            st_.param(static_cast<int>(i)) = linha.fieldByName(colunas_[i]);
        }
        st_.execute();
        const bool tem = st_.next();
        st_.close();
        return tem;
    }

private:
    std::vector<const char*> colunas_;
    db::Statement st_;
};

// Cheques and Z reductions take the server's numbers: what marks them carried is a row of
// MOV_TRANSFERENCIA_FRENTE_CAIXA written in the same server transaction.
struct Marca {
    std::int64_t empresa;
    const char* tabela;
    std::int64_t numero_caixa;
    std::int64_t numero;
};

class Marcas {
public:
    explicit Marcas(db::Connection& servidor)
        : servidor_(servidor),
          le_(servidor,
              "SELECT NUMERO FROM MOV_TRANSFERENCIA_FRENTE_CAIXA WHERE EMPRESA = :EMPRESA AND "
              "CAIXA = :CAIXA AND TABELA = :TABELA AND NUMERO_FRENTE_CAIXA = :NUMERO",
              &servidor.defaultTransaction()) {}
    // The server's number of a row carried already, or 0.
    std::int64_t numero(std::int64_t empresa, const char* tabela, std::int64_t numero_caixa) {
        le_.param("EMPRESA") = empresa;
        le_.param("CAIXA") = numero_caixa_atual();
        le_.param("TABELA") = tabela;
        le_.param("NUMERO") = numero_caixa;
        le_.execute();
        const std::int64_t n = le_.next() ? le_.field(0).asInt64() : 0;
        le_.close();
        return n;
    }
    void anota(const Marca& m) { novas_.push_back(m); }
    // Inside the transaction that stores the rows.
    void grava() {
        if (novas_.empty()) {
            return;
        }
        // In the transfer's own transaction: without one each insert would commit alone.
        db::Statement st(
            servidor_,
            "INSERT INTO MOV_TRANSFERENCIA_FRENTE_CAIXA (EMPRESA, CAIXA, TABELA, "
            "NUMERO_FRENTE_CAIXA, NUMERO, DATA_HORA) VALUES (:EMPRESA, :CAIXA, :TABELA, "
            ":NUMERO_FRENTE_CAIXA, :NUMERO, CURRENT_TIMESTAMP)",
            &servidor_.defaultTransaction());
        for (const Marca& m : novas_) {
            st.param("EMPRESA") = m.empresa;
            st.param("CAIXA") = numero_caixa_atual();
            st.param("TABELA") = m.tabela;
            st.param("NUMERO_FRENTE_CAIXA") = m.numero_caixa;
            st.param("NUMERO") = m.numero;
            st.execute();
        }
    }
    // Once the till no longer holds what they mark. A run killed before this leaves marks of
    // rows already gone from the till, which the next run's end removes.
    void descarta() {
        db::Statement st(servidor_,
                         "DELETE FROM MOV_TRANSFERENCIA_FRENTE_CAIXA WHERE CAIXA = :CAIXA");
        st.param("CAIXA") = numero_caixa_atual();
        st.execute();
    }

private:
    static db::Value numero_caixa_atual() { return db::Value(numero_caixa); }
    db::Connection& servidor_;
    db::Statement le_;
    std::vector<Marca> novas_;
};

const char* const kStatusLevados = "STATUS IN ('Faturado', 'Cancelado')";

}  // namespace transferencia_servidor

void Tdm_frente_caixa::transfere_dados_servidor() {
    using namespace transferencia_servidor;
    if (!reconecta_banco_servidor()) {
        return;
    }
    inicia_barra_progresso(0, QStringLiteral("Transferindo os Dados. Aguarde..."));
    MapaNumeros mapa_numero_cheque;
    MapaNumeros mapa_numero_reducao_z;
    Tdm& s = *dm;
    // In the order they are applied.
    const std::vector<db::ClientDataSet*> servidor{&s.cdscupom_fiscal,
                                                   &s.cdscupom_fiscal_espelho,
                                                   &s.cdsit_cupom_fiscal,
                                                   &s.cdsit_cupom_fiscal_espelho,
                                                   &s.cdscupom_fiscal_condicao_pagto,
                                                   &s.cdscupom_fiscal_pagto_espelho,
                                                   &s.cdscontas_receber,
                                                   &s.cdscheque_recebido,
                                                   &s.cdsit_contas_receber,
                                                   &s.cdscupom_fiscal_reducao_z,
                                                   &s.cdscupom_reducao_z_espelho,
                                                   &s.cdsit_cupom_fiscal_reducao_z,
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
            for (const char* p : {"EMPRESA", "CAIXA", "ANO", "NUMERO", "SEQ", "CONDICAO_PAGAMENTO",
                                  "DOCUMENTO", "CLIENTE", "SERIE", "PARCELA"}) {
                d->provider()->param(p) = db::Value();
            }
            d->open();
        }
        erro_gravacao = false;
        registros_hash.clear();
        std::set<RegistroHash> listados;

        Levados cupons("MOV_CUPOM_FISCAL", {"EMPRESA", "CAIXA", "ANO", "NUMERO"});
        Levados itens("MOV_IT_CUPOM_FISCAL", {"EMPRESA", "CAIXA", "ANO", "NUMERO", "SEQ"});
        Levados pagamentos("MOV_CUPOM_FISCAL_CONDICAO_PAGTO",
                           {"EMPRESA", "CAIXA", "ANO", "NUMERO", "CONDICAO_PAGAMENTO"});
        Levados titulos("MOV_CONTAS_RECEBER",
                        {"EMPRESA", "CAIXA", "DOCUMENTO", "CLIENTE", "NUMERO", "SERIE", "PARCELA"});
        Levados baixas("MOV_IT_CONTAS_RECEBER", {"EMPRESA", "CAIXA", "DOCUMENTO", "CLIENTE",
                                                 "NUMERO", "SERIE", "PARCELA", "SEQ"});
        Levados cheques("MOV_CHEQUE_RECEBIDO", {"EMPRESA", "NUMERO"});
        Levados reducoes("MOV_CUPOM_FISCAL_REDUCAO_Z", {"EMPRESA", "NUMERO"});
        Levados linhas_reducao("MOV_IT_CUPOM_FISCAL_REDUCAO_Z", {"EMPRESA", "NUMERO", "SEQ"});
        NoServidor cupom_no_servidor(s.Firebird, "MOV_CUPOM_FISCAL",
                                     {"EMPRESA", "CAIXA", "ANO", "NUMERO"});
        NoServidor titulo_no_servidor(
            s.Firebird, "MOV_CONTAS_RECEBER",
            {"EMPRESA", "CAIXA", "DOCUMENTO", "CLIENTE", "NUMERO", "SERIE", "PARCELA"});
        NoServidor baixa_no_servidor(
            s.Firebird, "MOV_IT_CONTAS_RECEBER",
            {"EMPRESA", "CAIXA", "DOCUMENTO", "CLIENTE", "NUMERO", "SERIE", "PARCELA", "SEQ"});
        Marcas marcas(s.Firebird);

        // A coupon still being sold stays whole: its rows, titles, settlements and cheques.
        std::set<QString> ficam;
        paraCada(
            Firebird,
            (std::string("SELECT EMPRESA, CAIXA, ANO, NUMERO FROM MOV_CUPOM_FISCAL WHERE NOT ") +
             kStatusLevados)
                .c_str(),
            [&](const db::Statement& t) { ficam.insert(chaveCupom(t)); });
        const auto de_cupom_que_fica = [&](const db::Statement& t) {
            return texto(t, "DOCUMENTO") == QLatin1String("CF") &&
                   ficam.count(chaveCupom(t, "SERIE")) > 0;
        };
        // A cancelled coupon's titles are gone here, but its settlements and cheques are not:
        // they are removed with it, never carried, for a sale that no longer exists.
        std::set<QString> cancelados;
        paraCada(Firebird,
                 "SELECT EMPRESA, CAIXA, ANO, NUMERO FROM MOV_CUPOM_FISCAL WHERE STATUS = "
                 "'Cancelado'",
                 [&](const db::Statement& t) { cancelados.insert(chaveCupom(t)); });
        const auto de_cupom_cancelado = [&](const db::Statement& t) {
            return texto(t, "DOCUMENTO") == QLatin1String("CF") &&
                   cancelados.count(chaveCupom(t, "SERIE")) > 0;
        };
        std::set<std::int64_t> cheques_ficam;
        std::set<std::int64_t> cheques_cancelados;
        paraCada(Firebird,
                 "SELECT EMPRESA, CAIXA, DOCUMENTO, SERIE, NUMERO, CHEQUE_RECEBIDO FROM "
                 "MOV_IT_CONTAS_RECEBER "
                 "WHERE CHEQUE_RECEBIDO > 0",
                 [&](const db::Statement& t) {
                     if (de_cupom_que_fica(t)) {
                         cheques_ficam.insert(t.fieldByName("CHEQUE_RECEBIDO").asInt64());
                     } else if (de_cupom_cancelado(t)) {
                         cheques_cancelados.insert(t.fieldByName("CHEQUE_RECEBIDO").asInt64());
                     }
                 });

        // Coupons carried by a run whose till deletion never happened are on the server: their
        // rows are only deleted here. A cancellation made here since then reaches the server.
        std::set<QString> levados;
        std::set<QString> novos;
        std::set<QString> cancelados_no_servidor;
        struct CanceladoDepois {
            db::Value empresa, caixa, ano, numero, cliente, nome_cliente;
        };
        std::vector<CanceladoDepois> cancelados_depois;
        paraCada(Firebird,
                 (std::string("SELECT * FROM MOV_CUPOM_FISCAL WHERE ") + kStatusLevados +
                  " ORDER BY EMPRESA, CAIXA, ANO, NUMERO")
                     .c_str(),
                 [&](const db::Statement& t) {
                     const QString chave = chaveCupom(t);
                     levados.insert(chave);
                     cupons.anota(t);
                     if (cupom_no_servidor(t)) {
                         if (texto(t, "STATUS") == QLatin1String("Cancelado")) {
                             cancelados_depois.push_back(
                                 {t.fieldByName("EMPRESA"), t.fieldByName("CAIXA"),
                                  t.fieldByName("ANO"), t.fieldByName("NUMERO"),
                                  t.fieldByName("CLIENTE"), t.fieldByName("NOME_CLIENTE")});
                             // The server's row changes: its digest is made again there.
                             listaHash(listados, "MOV_CUPOM_FISCAL",
                                       {{"EMPRESA", texto(t, "EMPRESA")},
                                        {"CAIXA", texto(t, "CAIXA")},
                                        {"ANO", texto(t, "ANO")},
                                        {"NUMERO", texto(t, "NUMERO")}});
                             cancelados_no_servidor.insert(chave);
                             if (texto(t, "DOCUMENTO") == QLatin1String("OS")) {
                                 listaHash(listados, "MOV_ORDEM_SERVICO",
                                           {{"EMPRESA", texto(t, "EMPRESA")},
                                            {"NUMERO", texto(t, "NUMERO_DOCUMENTO")}});
                             }
                         }
                         return;
                     }
                     novos.insert(chave);
                     s.cdscupom_fiscal.append();
                     copiaLinha(t, s.cdscupom_fiscal, 2, {"PERCENTUAL_CARTAO_FIDELIDADE"});
                     s.cdscupom_fiscal.post();
                     espelha(s.cdscupom_fiscal, s.cdscupom_fiscal_espelho,
                             {"EMPRESA", "CAIXA", "ANO", "NUMERO"});
                     if (texto(t, "DOCUMENTO") == QLatin1String("OS")) {
                         listaHash(listados, "MOV_ORDEM_SERVICO",
                                   {{"EMPRESA", texto(t, "EMPRESA")},
                                    {"NUMERO", texto(t, "NUMERO_DOCUMENTO")}});
                     }
                 });
        paraCada(
            Firebird, "SELECT * FROM MOV_IT_CUPOM_FISCAL ORDER BY EMPRESA, CAIXA, ANO, NUMERO, SEQ",
            [&](const db::Statement& t) {
                const QString chave = chaveCupom(t);
                if (!levados.count(chave)) {
                    return;
                }
                itens.anota(t);
                if (cancelados_no_servidor.count(chave)) {
                    // The cancellation puts its stock back there.
                    listaHash(listados, "CAD_PRODUTO",
                              {{"EMPRESA", texto(t, "EMPRESA")}, {"CADASTRO", texto(t, "PRODUTO")}});
                }
                if (!novos.count(chave)) {
                    return;
                }
                s.cdsit_cupom_fiscal.append();
                copiaLinha(t, s.cdsit_cupom_fiscal, 3);
                s.cdsit_cupom_fiscal.post();
                espelha(s.cdsit_cupom_fiscal, s.cdsit_cupom_fiscal_espelho,
                        {"EMPRESA", "CAIXA", "ANO", "NUMERO", "SEQ"});
                listaHash(listados, "CAD_PRODUTO",
                          {{"EMPRESA", texto(t, "EMPRESA")}, {"CADASTRO", texto(t, "PRODUTO")}});
            });
        paraCada(
            Firebird,
            "SELECT * FROM MOV_CUPOM_FISCAL_CONDICAO_PAGTO ORDER BY EMPRESA, CAIXA, ANO, NUMERO, "
            "CONDICAO_PAGAMENTO",
            [&](const db::Statement& t) {
                const QString chave = chaveCupom(t);
                if (!levados.count(chave)) {
                    return;
                }
                pagamentos.anota(t);
                if (!novos.count(chave)) {
                    return;
                }
                s.cdscupom_fiscal_condicao_pagto.append();
                copiaLinha(t, s.cdscupom_fiscal_condicao_pagto, 2);
                s.cdscupom_fiscal_condicao_pagto.post();
                espelha(s.cdscupom_fiscal_condicao_pagto, s.cdscupom_fiscal_pagto_espelho,
                        {"EMPRESA", "CAIXA", "ANO", "NUMERO", "CONDICAO_PAGAMENTO"});
            });
        paraCada(Firebird,
                 "SELECT * FROM MOV_CONTAS_RECEBER ORDER BY EMPRESA, CAIXA, DOCUMENTO, CLIENTE, "
                 "NUMERO, SERIE, PARCELA",
                 [&](const db::Statement& t) {
                     if (de_cupom_que_fica(t)) {
                         return;
                     }
                     titulos.anota(t);
                     if (de_cupom_cancelado(t) || titulo_no_servidor(t)) {
                         return;
                     }
                     s.cdscontas_receber.append();
                     copiaLinha(t, s.cdscontas_receber, 2, {"PERCENTUAL_CARTAO_FIDELIDADE"});
                     s.cdscontas_receber.post();
                 });
        paraCada(Firebird, "SELECT * FROM MOV_CHEQUE_RECEBIDO ORDER BY EMPRESA, NUMERO",
                 [&](const db::Statement& t) {
                     const std::int64_t numero_caixa_cheque = t.fieldByName("NUMERO").asInt64();
                     if (cheques_ficam.count(numero_caixa_cheque)) {
                         return;
                     }
                     cheques.anota(t);
                     if (cheques_cancelados.count(numero_caixa_cheque)) {
                         return;
                     }
                     const std::int64_t empresa = t.fieldByName("EMPRESA").asInt64();
                     if (const std::int64_t ja =
                             marcas.numero(empresa, "MOV_CHEQUE_RECEBIDO", numero_caixa_cheque)) {
                         mapa_numero_cheque[numero_caixa_cheque] = ja;
                         return;
                     }
                     s.cdscheque_recebido.append();
                     copiaLinha(t, s.cdscheque_recebido, 2, {}, {"NUMERO"});
                     const std::int64_t numero =
                         gera_proximo_codigo(s.Firebird, QStringLiteral("MOV_CHEQUE_RECEBIDO"));
                     s.cdscheque_recebido.fieldByName("NUMERO").setValue(numero);
                     s.cdscheque_recebido.post();
                     mapa_numero_cheque[numero_caixa_cheque] = numero;
                     marcas.anota({empresa, "MOV_CHEQUE_RECEBIDO", numero_caixa_cheque, numero});
                 });
        paraCada(Firebird,
                 "SELECT * FROM MOV_IT_CONTAS_RECEBER ORDER BY EMPRESA, CAIXA, DOCUMENTO, CLIENTE, "
                 "NUMERO, SERIE, "
                 "PARCELA, SEQ",
                 [&](const db::Statement& t) {
                     if (de_cupom_que_fica(t)) {
                         return;
                     }
                     baixas.anota(t);
                     if (de_cupom_cancelado(t) || baixa_no_servidor(t)) {
                         return;
                     }
                     db::ClientDataSet& d = s.cdsit_contas_receber;
                     d.append();
                     copiaLinha(t, d, 2, {}, {"CHEQUE_RECEBIDO", "OPERADORA_CARTAO"});
                     const std::int64_t cheque = t.fieldByName("CHEQUE_RECEBIDO").asInt64();
                     if (cheque > 0) {
                         // A cheque this transfer did not carry points nowhere.
                         const auto it = mapa_numero_cheque.find(cheque);
                         d.fieldByName("CHEQUE_RECEBIDO")
                             .setValue(it == mapa_numero_cheque.end() ? 0 : it->second);
                     }
                     const std::int64_t operadora = t.fieldByName("OPERADORA_CARTAO").asInt64();
                     if (operadora > 0) {
                         d.fieldByName("OPERADORA_CARTAO").setValue(operadora);
                     }
                     d.post();
                 });
        std::set<std::int64_t> reducoes_ja_levadas;
        paraCada(
            Firebird, "SELECT * FROM MOV_CUPOM_FISCAL_REDUCAO_Z ORDER BY EMPRESA, NUMERO",
            [&](const db::Statement& t) {
                reducoes.anota(t);
                const std::int64_t numero_caixa_reducao = t.fieldByName("NUMERO").asInt64();
                const std::int64_t empresa = t.fieldByName("EMPRESA").asInt64();
                if (const std::int64_t ja = marcas.numero(empresa, "MOV_CUPOM_FISCAL_REDUCAO_Z",
                                                          numero_caixa_reducao)) {
                    mapa_numero_reducao_z[numero_caixa_reducao] = ja;
                    reducoes_ja_levadas.insert(numero_caixa_reducao);
                    return;
                }
                db::ClientDataSet& z = s.cdscupom_fiscal_reducao_z;
                z.append();
                copiaLinha(t, z, 2, {},
                           {"NUMERO", "STATUS_ENVIO", "NUMERO_SERIE_CRIPTOGRAFADO",
                            "DATA_MOVIMENTO_CRIPTOGRAFADO", "RECIBO_PAF_ECF"});
                const std::int64_t numero =
                    gera_proximo_codigo(s.Firebird, QStringLiteral("MOV_CUPOM_FISCAL_REDUCAO_Z"));
                z.fieldByName("NUMERO").setValue(numero);
                z.fieldByName("STATUS_ENVIO").setAsString(QStringLiteral("Pendente"));
                z.fieldByName("NUMERO_SERIE_CRIPTOGRAFADO")
                    .setValue(
                        criptografa_texto_registro(texto(t, "NUMERO_SERIE_IMPRESSORA_FISCAL")));
                z.fieldByName("DATA_MOVIMENTO_CRIPTOGRAFADO")
                    .setValue(
                        criptografa_texto_registro(t.fieldByName("DATA_MOVIMENTO")
                                                       .asDate()
                                                       .toString(QStringLiteral("yyyy-MM-dd"))));
                z.post();
                mapa_numero_reducao_z[numero_caixa_reducao] = numero;
                marcas.anota({empresa, "MOV_CUPOM_FISCAL_REDUCAO_Z", numero_caixa_reducao, numero});
                espelha(z, s.cdscupom_reducao_z_espelho, {"EMPRESA", "NUMERO"});
                listaHash(listados, "MOV_CUPOM_FISCAL_REDUCAO_Z",
                          {{"EMPRESA", texto(t, "EMPRESA")}, {"NUMERO", QString::number(numero)}});
            });
        paraCada(
            Firebird, "SELECT * FROM MOV_IT_CUPOM_FISCAL_REDUCAO_Z ORDER BY EMPRESA, NUMERO, SEQ",
            [&](const db::Statement& t) {
                linhas_reducao.anota(t);
                if (reducoes_ja_levadas.count(t.fieldByName("NUMERO").asInt64())) {
                    return;
                }
                db::ClientDataSet& l = s.cdsit_cupom_fiscal_reducao_z;
                l.append();
                copiaLinha(t, l, 2, {}, {"NUMERO"});
                const auto it = mapa_numero_reducao_z.find(t.fieldByName("NUMERO").asInt64());
                l.fieldByName("NUMERO").setValue(it == mapa_numero_reducao_z.end() ? 0
                                                                                   : it->second);
                l.post();
                espelha(l, s.cdsit_cupom_reducao_z_espelho, {"EMPRESA", "NUMERO", "SEQ"});
                listaHash(listados, "MOV_IT_CUPOM_FISCAL_REDUCAO_Z",
                          {{"EMPRESA", QString::number(empresa_atual)},
                           {"NUMERO", l.fieldByName("NUMERO").asString()},
                           {"SEQ", texto(t, "SEQ")}});
            });

        emUmaTransacao(s.Firebird, [&] { verifica_hash_registros(s.Firebird); });
        // What goes into the server transaction besides the rows: the marks, and the
        // cancellations of coupons the server holds already.
        bool gravou_extras = false;
        const auto extras = [&] {
            marcas.grava();
            if (!cancelados_depois.empty()) {
                db::Transaction* tx = &s.Firebird.defaultTransaction();
                // Its trigger returns the stock and removes the titles, once: only a coupon
                // not cancelled here yet. The customer as the till's cancellation left it.
                db::Statement cupom(
                    s.Firebird,
                    "UPDATE MOV_CUPOM_FISCAL SET STATUS = 'Cancelado', CLIENTE = :CLIENTE, "
                    "NOME_CLIENTE = :NOME_CLIENTE WHERE EMPRESA = :EMPRESA AND CAIXA = :CAIXA "
                    "AND ANO = :ANO AND NUMERO = :NUMERO AND STATUS <> 'Cancelado'",
                    tx);
                for (const CanceladoDepois& c : cancelados_depois) {
                    // Its settlements and cheques in hand first, while its titles stand.
                    exclui_baixas_cupom_cancelado(s.Firebird, tx, c.empresa, c.caixa, c.ano,
                                                  c.numero);
                    cupom.param("EMPRESA") = c.empresa;
                    cupom.param("CAIXA") = c.caixa;
                    cupom.param("ANO") = c.ano;
                    cupom.param("NUMERO") = c.numero;
                    cupom.param("CLIENTE") = c.cliente;
                    cupom.param("NOME_CLIENTE") = c.nome_cliente;
                    cupom.execute();
                }
            }
            gravou_extras = true;
            ponto_falha("transferencia_antes_confirmar_servidor");
        };
        EtapasGravacao etapas;
        etapas.antesConfirmar = extras;
        // One server transaction: a refused row (or any failure on the way) leaves the server
        // without any of this run's rows and the till as it was. A stock or balance row another
        // workstation's save holds makes the transfer run again a moment later, as every save
        // does: the clerk has nothing to save again. It never waits on the row: it would hold
        // the products it already wrote meanwhile, which a service order or another till needs.
        // No key is read in it (the till's keys and the numbers drawn above stand), so a key's
        // refusal is told at once.
        RepeticaoGravacao repeticao;
        repeticao.espera = 0;
        repeticao.chave_lida = false;
        erro_gravacao = !salva_alteracoes(s.Firebird, servidor, repeticao, etapas);
        if (!erro_gravacao && !gravou_extras) {
            // Nothing new to copy: only what earlier runs carried, and perhaps cancelled since.
            emUmaTransacao(s.Firebird, extras);
        }
        if (erro_gravacao) {
            descarta();
        } else {
            ponto_falha("transferencia_servidor_gravado");
            // Only the rows carried are removed, in one till transaction; when that fails they
            // stay, and the next transfer finds them on the server and only removes them.
            db::Transaction tx(Firebird);
            tx.start();
            try {
                for (const Levados* l : {&baixas, &titulos, &cheques, &itens, &pagamentos, &cupons,
                                         &linhas_reducao, &reducoes}) {
                    l->exclui(Firebird, tx);
                }
                tx.commit();
            } catch (...) {
                if (tx.active()) {
                    tx.rollback();
                }
                throw;
            }
            ponto_falha("transferencia_caixa_excluido");
            marcas.descarta();
        }
        emUmaTransacao(s.Firebird, [&] { grava_hash_registros(s.Firebird); });
    } catch (const Abort&) {
        descarta();
        throw;
    } catch (const std::exception& e) {
        descarta();
        // The engine's text goes to the log; the clerk reads the system's words.
        trata_erro_aplicacao(e);
    }
}

}  // namespace zx
