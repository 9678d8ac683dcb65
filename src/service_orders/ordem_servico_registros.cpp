/*
 * Reads, locks, digests and saves the service-order rows for the workshop windows. The centre is
 * grava_ordem_servico(), which applies the order first and its item datasets after it in one
 * transaction, while scoped guards swap the provider hooks and the audit screen and put them back
 * on any exit. The order's number may be settled only while its row is applied, so the item hooks,
 * the digest list and the mirror row read it from one shared variable. The digest list itself is
 * the global registros_hash, which each preparation empties and fills anew.
 */
#include "service_orders/ordem_servico_registros.h"

#include "app/pos/udm_frente_caixa.h"
#include "common/erros_banco.h"
#include "common/geradores.h"
#include "common/hash_registros.h"
#include "common/historico.h"
#include "common/privilegios.h"
#include "common/relogio.h"
#include "common/salvamento.h"
#include "common/uglobal.h"
#include "forms/trava_registro.h"
#include "platform/db/clientdataset.h"
#include "platform/db/connection.h"
#include "platform/db/error.h"
#include "platform/db/provider.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"

#include <QDateTime>

#include <memory>
#include <set>
#include <utility>
#include <vector>

namespace zx {
namespace ordem_servico_registros {
namespace {

constexpr const char* kTabelaOrdem = "MOV_ORDEM_SERVICO";

// Reads run in the save's transaction while one is open, so they see what it wrote.
db::Transaction* transacao_corrente(db::Connection& banco) {
    return banco.inTransaction() ? &banco.defaultTransaction() : nullptr;
}

// Gives the first column of the first row, and 0 both for no row and for a null. The null case
// matters to the MAX and MIN queries below, which return one row holding null when no order
// matches.
int le_inteiro(db::Connection& banco, const char* sql,
               const std::vector<std::pair<const char*, db::Value>>& params) {
    db::Statement st(banco, sql, transacao_corrente(banco));
    for (const auto& [nome, valor] : params) {
        st.param(nome) = valor;
    }
    st.execute();
    const int n = st.next() && !st.field(0).isNull() ? st.field(0).asInteger() : 0;
    st.close();
    return n;
}

RegistroHash entrada_ordem(int empresa, int numero) {
    return registro_hash(QString::fromLatin1(kTabelaOrdem),
                         {{QStringLiteral("EMPRESA"), QString::number(empresa)},
                          {QStringLiteral("NUMERO"), QString::number(numero)}});
}

// The audit rows of a save go under the workshop order's screen, whichever window saves.
class TelaAuditoria {
public:
    // The screen in force is remembered first and put back by the destructor, also when the save
    // throws. A screen code that is not found (0 or less) leaves the current one in place.
    explicit TelaAuditoria(db::Connection& banco) : anterior_(tela_sistema_atual) {
        const int codigo = busca_codigo_tela(banco, ordem_servico::kTelaOrdemServico);
        if (codigo > 0) {
            tela_sistema_atual = codigo;
        }
    }
    ~TelaAuditoria() { tela_sistema_atual = anterior_; }
    TelaAuditoria(const TelaAuditoria&) = delete;
    TelaAuditoria& operator=(const TelaAuditoria&) = delete;

private:
    int anterior_;
};

// The provider's row hook for this save only; the window's own comes back afterwards.
class GanchoProvider {
public:
    // The window's hook is moved out in the initialiser list, before the body puts the new one in
    // its place; the other order would lose it. The provider is held by reference and must outlive
    // this guard.
    GanchoProvider(
        db::Provider& p,
        std::function<void(db::Provider&, db::DeltaRecord&, db::UpdateKind, bool&)> gancho)
        : provider_(p), original_(std::move(p.beforeUpdateRecord)) {
        provider_.beforeUpdateRecord = std::move(gancho);
    }
    ~GanchoProvider() { provider_.beforeUpdateRecord = std::move(original_); }
    GanchoProvider(const GanchoProvider&) = delete;
    GanchoProvider& operator=(const GanchoProvider&) = delete;

private:
    db::Provider& provider_;
    std::function<void(db::Provider&, db::DeltaRecord&, db::UpdateKind, bool&)> original_;
};

// An item row follows the number its order took; the window's own hook (its audit) runs after.
class NumeroItens {
public:
    // `numero` is held by reference on purpose: the order is applied before its items and its hook
    // may change the number meanwhile. With a preview of 120 and a generated 123, an inserted item
    // still carrying 120 goes out as 123. The previous hook is copied, not moved, because the
    // lambda calls it during the save and the destructor needs it to put back. Updates and
    // deletions keep the number they have, since it is part of their stored key.
    NumeroItens(db::Provider& p, const int& numero)
        : provider_(p), original_(p.beforeUpdateRecord) {
        provider_.beforeUpdateRecord = [&numero, original = original_](
                                           db::Provider& pr, db::DeltaRecord& delta,
                                           db::UpdateKind tipo, bool& aplicado) {
            if (tipo == db::UpdateKind::Insert && delta.newValue("NUMERO").asInteger() != numero) {
                delta.setNewValue("NUMERO", numero);
            }
            if (original) {
                original(pr, delta, tipo, aplicado);
            }
        };
    }
    ~NumeroItens() { provider_.beforeUpdateRecord = std::move(original_); }
    NumeroItens(const NumeroItens&) = delete;
    NumeroItens& operator=(const NumeroItens&) = delete;

private:
    db::Provider& provider_;
    std::function<void(db::Provider&, db::DeltaRecord&, db::UpdateKind, bool&)> original_;
};

}  // namespace
}  // namespace ordem_servico_registros

namespace osr = ordem_servico_registros;

bool bloqueia_ordem_servico(forms::TravaRegistro& trava, int numero) {
    return trava.trava(osr::kTabelaOrdem,
                       {{"EMPRESA", db::Value(empresa_atual)}, {"NUMERO", db::Value(numero)}});
}

// A missing order is not told apart from a free one here: the lock's result is dropped, and the
// caller learns of a held row by the database error that passes through.
void testa_bloqueio_ordem_servico(db::Connection& banco, int numero) {
    forms::TravaRegistro trava(banco);
    bloqueia_ordem_servico(trava, numero);
    trava.libera();
}

void prepara_hash_ordem_servico(db::Connection& banco, int empresa, int numero) {
    // The list is replaced, not extended, so a caller with rows of its own must add them after
    // this call.
    registros_hash.clear();
    registros_hash.push_back(osr::entrada_ordem(empresa, numero));
    db::Statement st(banco,
                     R"sql(SELECT DISTINCT(PRODUTO) PRODUTO FROM MOV_IT_ORDEM_SERVICO
                           WHERE EMPRESA = :EMPRESA AND NUMERO = :NUMERO)sql",
                     osr::transacao_corrente(banco));
    st.param("EMPRESA") = empresa;
    st.param("NUMERO") = numero;
    st.execute();
    while (st.next()) {
        // DISTINCT returns one null row for the items that have no product, and there is no
        // product record to list for it.
        if (st.field(0).isNull()) {
            continue;
        }
        registros_hash.push_back(registro_hash(
            QStringLiteral("CAD_PRODUTO"), {{QStringLiteral("EMPRESA"), QString::number(empresa)},
                                            {QStringLiteral("CADASTRO"), st.field(0).asString()}}));
    }
    st.close();
}

// The date's text form must stay the same here, in atualiza_emissao_criptografada() and in the
// save's row hook: another format would give another transform for the same day.
QByteArray emissao_criptografada(const QDate& emissao) {
    const db::Value v = criptografa_texto_registro(emissao.toString(QStringLiteral("yyyy-MM-dd")));
    return QByteArray::fromStdString(v.asBytes());
}

void atualiza_emissao_criptografada(db::ClientDataSet& cdsordem_servico) {
    db::Field& emissao = cdsordem_servico.fieldByName("EMISSAO");
    db::Field& cifrado = cdsordem_servico.fieldByName("EMISSAO_CRIPTOGRAFADO");
    // An order without an emission date holds no transform either, so a value left from an earlier
    // date is cleared.
    if (emissao.isNull()) {
        cifrado.clear();
        return;
    }
    cifrado.setValue(
        criptografa_texto_registro(emissao.asDate().toString(QStringLiteral("yyyy-MM-dd"))));
}

// The row is looked up by the transforms themselves, which relies on equal text giving equal
// bytes. Order 57 of company 1 is searched as the transforms of "1", "OS" and "57". False means
// that the row was already there, not a failure; a database error is thrown. Nothing is committed
// here, so the row stands or falls with the caller's transaction.
bool grava_espelho_dav_ordem_servico(db::Connection& banco, int empresa, int numero) {
    db::Transaction& tx = banco.defaultTransaction();
    tx.startIfNone();
    const db::Value chaveEmpresa = criptografa_texto_registro(QString::number(empresa));
    const db::Value chaveTipo = criptografa_texto_registro(ordem_servico::kTipoDavOrdemServico);
    const db::Value chaveNumero = criptografa_texto_registro(QString::number(numero));
    {
        db::Statement existe(banco,
                             R"sql(SELECT 1 FROM MOV_DAV_ESPELHO
                                   WHERE EMPRESA = :EMPRESA AND TIPO = :TIPO AND NUMERO = :NUMERO)sql",
                             &tx);
        existe.param("EMPRESA") = chaveEmpresa;
        existe.param("TIPO") = chaveTipo;
        existe.param("NUMERO") = chaveNumero;
        existe.execute();
        if (existe.next()) {
            return false;
        }
    }
    db::Statement insere(
        banco,
        R"sql(INSERT INTO MOV_DAV_ESPELHO (EMPRESA, TIPO, NUMERO) VALUES (:EMPRESA, :TIPO, :NUMERO))sql",
        &tx);
    insere.param("EMPRESA") = chaveEmpresa;
    insere.param("TIPO") = chaveTipo;
    insere.param("NUMERO") = chaveNumero;
    insere.execute();
    return true;
}

// COALESCE is needed because NOT LIKE on a null status yields null and would drop the row: an
// invoice without a status counts as alive. The product and service items live in separate tables,
// so an order found in either one is enough. When several invoices match, the lowest series and
// then the lowest number is given.
std::pair<int, int> nota_viva_ordem_servico(db::Connection& banco, int empresa, int numero) {
    // Every cancelled or denied word ("Cancelada" of a paper invoice, "NFE Cancelada", "NFSE
    // Cancelada", "NFE Denegada") leaves the invoice out.
    db::Statement st(banco, R"sql(
        SELECT FIRST 1 N.SERIE, N.NUMERO FROM MOV_NOTA_FISCAL_VENDA N
         WHERE N.EMPRESA = :EMPRESA
           AND COALESCE(N.STATUS, '') NOT LIKE '%Cancelada'
           AND COALESCE(N.STATUS, '') NOT LIKE '%Denegada'
           AND (EXISTS (SELECT 1 FROM MOV_IT_NOTA_VENDA_PRODUTO I
                         WHERE I.EMPRESA = N.EMPRESA AND I.SERIE = N.SERIE AND I.NUMERO = N.NUMERO
                           AND I.NUMERO_ORDEM_SERVICO_IMPORTADO = :NUMERO_OS)
             OR EXISTS (SELECT 1 FROM MOV_IT_NOTA_VENDA_SERVICO I
                         WHERE I.EMPRESA = N.EMPRESA AND I.SERIE = N.SERIE AND I.NUMERO = N.NUMERO
                           AND I.NUMERO_ORDEM_SERVICO_IMPORTADO = :NUMERO_OS2))
         ORDER BY N.SERIE, N.NUMERO)sql");
    st.param("EMPRESA") = empresa;
    // The same order number is bound twice, once under the name each EXISTS uses.
    st.param("NUMERO_OS") = numero;
    st.param("NUMERO_OS2") = numero;
    st.execute();
    std::pair<int, int> nota{0, 0};
    if (st.next()) {
        nota = {st.field(0).asInteger(), st.field(1).asInteger()};
    }
    st.close();
    return nota;
}

// Sorted by version first, so a higher order number does not win by itself; the number settles
// equal versions. With order 40 as version 1 and order 52 as version 2 of the same job, the result
// is 52.
int busca_ultima_versao_ordem_servico(db::Connection& banco, int empresa, int numero_original) {
    return osr::le_inteiro(banco,
                           R"sql(SELECT FIRST 1 NUMERO FROM MOV_ORDEM_SERVICO
                                 WHERE EMPRESA = :EMPRESA AND NUMERO_ORDEM_SERVICO_ORIGINAL = :NUMERO
                                 ORDER BY VERSAO_ORDEM_SERVICO DESC, NUMERO DESC)sql",
                           {{"EMPRESA", empresa}, {"NUMERO", numero_original}});
}

// The strict comparison keeps the order's own reading out, so an order being edited is not
// measured against itself.
int busca_km_anterior_veiculo(db::Connection& banco, int empresa, int veiculo, int numero) {
    return osr::le_inteiro(banco,
                           R"sql(SELECT MAX(KM_ATUAL_VEICULO) FROM MOV_ORDEM_SERVICO
                                 WHERE EMPRESA = :EMPRESA AND VEICULO = :VEICULO AND NUMERO < :NUMERO)sql",
                           {{"EMPRESA", empresa}, {"VEICULO", veiculo}, {"NUMERO", numero}});
}

int ordem_aberta_veiculo(db::Connection& banco, int empresa, int veiculo) {
    return osr::le_inteiro(banco,
                           R"sql(SELECT MIN(NUMERO) FROM MOV_ORDEM_SERVICO
                                 WHERE EMPRESA = :EMPRESA AND VEICULO = :VEICULO AND STATUS = 'Aberta')sql",
                           {{"EMPRESA", empresa}, {"VEICULO", veiculo}});
}

// Works in three stages. The open rows are posted and counted, and with nothing pending it returns
// before touching any transaction. Then the hooks are set on the order's and items' providers.
// Last, salva_alteracoes() applies the datasets with the digest check, the digest rewrite and the
// mirror row attached to its steps. The guards and lambdas refer to local variables declared
// before them, so that order of declaration must be kept.
bool grava_ordem_servico(db::Connection& banco, db::ClientDataSet& cdsordem_servico,
                         const GravacaoOrdemServico& opcoes, int* numero) {
    // The order has to be at index 0: the steps below take index 0 as the moment before anything
    // is written, and the items need the number it receives. Null or closed item datasets are left
    // out.
    std::vector<db::ClientDataSet*> conjuntos{&cdsordem_servico};
    for (db::ClientDataSet* itens : opcoes.itens) {
        if (itens && itens->active()) {
            conjuntos.push_back(itens);
        }
    }
    bool pendente = false;
    for (db::ClientDataSet* ds : conjuntos) {
        // A refused row is always told and logged, whichever window forgot to say how.
        if (!ds->onReconcileError) {
            registra_tratamento_erro(*ds);
        }
        // A row still being edited is not yet part of the change count, so it is posted before the
        // count is read.
        if (ds->state() == db::ClientDataSet::State::Edit ||
            ds->state() == db::ClientDataSet::State::Insert) {
            ds->post();
        }
        pendente = pendente || ds->changeCount() > 0;
    }
    const int empresa = cdsordem_servico.fieldByName("EMPRESA").asInteger();
    int numeroGravado = cdsordem_servico.fieldByName("NUMERO").asInteger();
    // Set already here for the return without changes; after a successful save it is written
    // again, as the generator may have given another number. A refused save leaves this first
    // value.
    if (numero) {
        *numero = numeroGravado;
    }
    if (!pendente) {
        return true;
    }
    db::Provider* provider = cdsordem_servico.provider();
    // A dataset without a provider is a programming error, so it is thrown and not told to the
    // user as a refusal.
    if (!provider) {
        throw std::logic_error("grava_ordem_servico: dataset without provider");
    }
    // Not every caller selects these columns: the small dataset of marca_dav_impresso() has
    // neither, and the hook must not write to a field that is absent.
    const bool temCifrado = cdsordem_servico.findField("EMISSAO_CRIPTOGRAFADO") != nullptr;
    const bool temOriginal = cdsordem_servico.findField("NUMERO_ORDEM_SERVICO_ORIGINAL") != nullptr;
    // Runs for the order's row while it is applied. The number and the date's transform are
    // settled first and the history is built from the delta last, so the audit records the values
    // that are really written.
    const osr::GanchoProvider gancho(
        *provider, [&](db::Provider&, db::DeltaRecord& delta, db::UpdateKind tipo, bool&) {
            if (tipo == db::UpdateKind::Insert && opcoes.modo_inclusao == 1) {
                // The number shown was only a preview: the generator gives it now.
                numeroGravado = static_cast<int>(
                    gera_proximo_codigo(banco, QString::fromLatin1(osr::kTabelaOrdem)));
                delta.setNewValue("NUMERO", numeroGravado);
                // A new order is the first version of its job, so its original number is its own:
                // generated 123 gives 123 in both columns.
                if (temOriginal) {
                    delta.setNewValue("NUMERO_ORDEM_SERVICO_ORIGINAL", numeroGravado);
                }
            } else if (tipo != db::UpdateKind::Delete) {
                numeroGravado = delta.newValue("NUMERO").asInteger();
            }
            // Derived again from the date in the delta, so the pair agrees even if the window did
            // not refresh it. A null date leaves the column as the delta holds it.
            if (temCifrado && tipo != db::UpdateKind::Delete) {
                const db::Value emissao = delta.newValue("EMISSAO");
                if (!emissao.isNull()) {
                    delta.setNewValue("EMISSAO_CRIPTOGRAFADO",
                                      criptografa_texto_registro(
                                          emissao.asDate().toString(QStringLiteral("yyyy-MM-dd"))));
                }
            }
            monta_historico_alteracoes(delta);
            grava_historico_sistema(QString::fromLatin1(osr::kTabelaOrdem), static_cast<int>(tipo));
        });
    // Starts at 1 because the order's provider already has its hook. The guards are held by
    // pointer since they can be neither copied nor moved, which a growing vector would require.
    std::vector<std::unique_ptr<osr::NumeroItens>> numeroItens;
    for (std::size_t i = 1; i < conjuntos.size(); ++i) {
        if (conjuntos[i]->provider()) {
            numeroItens.push_back(
                std::make_unique<osr::NumeroItens>(*conjuntos[i]->provider(), numeroGravado));
        }
    }
    const osr::TelaAuditoria tela(banco);

    EtapasGravacao etapas;
    etapas.antesAplicar = [&](std::size_t i) {
        if (i != 0) {
            return;
        }
        // Emptied even for a new order, so that a list left by another save is not rewritten in
        // its place; the empty list is also the sign the later step looks for.
        registros_hash.clear();
        // A new order's number is known only once applied: its rows are listed afterwards.
        if (numeroGravado > 0 && opcoes.modo_inclusao != 1) {
            prepara_hash_ordem_servico(banco, empresa, numeroGravado);
            // Added after the preparation, which would otherwise have wiped these rows.
            registros_hash.insert(registros_hash.begin(), opcoes.hash_itens.begin(),
                                  opcoes.hash_itens.end());
            // The check has to come before the first write, because the save itself changes the
            // rows whose digests are compared.
            verifica_hash_registros(banco);
        }
    };
    // Written once everything is applied: the items' products are among the rows listed.
    etapas.depoisAplicar = [&](std::size_t i) {
        // Acts after the last dataset only: with an order and one item dataset, index 0 returns
        // and index 1 goes on. With the order alone, index 0 is both the first and the last.
        if (i + 1 != conjuntos.size()) {
            return;
        }
        // Still empty for a new order; by now numeroGravado holds the generated number and the
        // stored items can be read in the open transaction.
        if (registros_hash.empty()) {
            prepara_hash_ordem_servico(banco, empresa, numeroGravado);
        }
        grava_hash_registros(banco);
    };
    // Written just before the commit, when the number is final, and in the same transaction, so a
    // refusal of the mirror row also undoes the order.
    if (opcoes.espelho_dav) {
        etapas.antesConfirmar = [&] {
            grava_espelho_dav_ordem_servico(banco, empresa, numeroGravado);
        };
    }
    RepeticaoGravacao repeticao;
    repeticao.numerado = &cdsordem_servico;
    if (opcoes.modo_inclusao != 1) {
        // A stored or typed number stays what it is: trying again would meet the same refusal.
        repeticao.tentativas = 1;
    }
    // Database errors alone are turned into false; any other exception passes to the caller, with
    // the hooks and the audit screen put back by the guards.
    try {
        const bool ok = salva_alteracoes(banco, conjuntos, repeticao, etapas);
        if (ok && numero) {
            *numero = numeroGravado;
        }
        return ok;
    } catch (const db::Error& e) {
        // Refused outside the dataset's own rows (the mirror, a digest): both connections are
        // rolled back already and the change stays pending.
        trata_erro_banco(e, &banco, QString::fromLatin1(osr::kTabelaOrdem));
        return false;
    }
}

// Uses a dataset of its own with just the print columns, so changes pending in an open window are
// not saved along with the mark. The provider is declared before the dataset that points to it and
// is therefore destroyed after it.
bool marca_dav_impresso(db::Connection& banco, int empresa, int numero, const QString& serie,
                        int coo) {
    db::Provider provider(banco, osr::kTabelaOrdem);
    provider.setSql(
        R"sql(SELECT EMPRESA, NUMERO, DAV_IMPRESSO, DAV_IMPRESSO_DATA, NUMERO_SERIE_IMPRESSO_DAV,
                                 NUMERO_COO_IMPRESSO_DAV
                          FROM MOV_ORDEM_SERVICO WHERE EMPRESA = :EMPRESA AND NUMERO = :NUMERO)sql");
    provider.param("EMPRESA") = empresa;
    provider.param("NUMERO") = numero;
    db::ClientDataSet ds;
    ds.setProvider(&provider);
    registra_tratamento_erro(ds);
    ds.open();
    if (ds.isEmpty()) {
        return false;
    }
    ds.edit();
    ds.fieldByName("DAV_IMPRESSO").setAsString(QStringLiteral("2"));
    // The print's day alone, as the opening window compares it.
    ds.fieldByName("DAV_IMPRESSO_DATA").setValue(QDateTime(relogio().date(), QTime(0, 0)));
    // A print without a counter leaves both fiscal printer columns as they were instead of
    // clearing them.
    if (coo > 0) {
        ds.fieldByName("NUMERO_SERIE_IMPRESSO_DAV").setAsString(serie);
        ds.fieldByName("NUMERO_COO_IMPRESSO_DAV").setValue(coo);
    }
    return grava_ordem_servico(banco, ds);
}

ValoresDigitados valores_digitados(db::ClientDataSet& ds) {
    ValoresDigitados valores;
    if (!ds.active() || ds.isEmpty()) {
        return valores;
    }
    if (ds.state() == db::ClientDataSet::State::Edit ||
        ds.state() == db::ClientDataSet::State::Insert) {
        ds.post();
    }
    for (int i = 0; i < ds.fieldCount(); ++i) {
        const db::Field& f = ds.field(i);
        // Calculated and lookup fields are skipped because they are not stored, and the key
        // because the row read again has its own. A freight changed from 10 to 12 is listed; one
        // changed and set back to 10 is not.
        if (f.fieldKind() == db::FieldKind::Data && !f.isKey() && !(f.value() == f.oldValue())) {
            valores.emplace_back(f.fieldName(), f.value());
        }
    }
    return valores;
}

void repoe_valores_digitados(db::ClientDataSet& ds, const ValoresDigitados& valores) {
    if (valores.empty() || !ds.active() || ds.isEmpty()) {
        return;
    }
    // A row already in edit or insert is continued, not opened again. The closing post leaves the
    // values pending in the dataset; nothing reaches the database here.
    if (ds.state() == db::ClientDataSet::State::Browse) {
        ds.edit();
    }
    for (const auto& [nome, valor] : valores) {
        ds.fieldByName(nome).setValue(valor);
    }
    ds.post();
}

}  // namespace zx
