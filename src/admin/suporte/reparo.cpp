/*
 * Asks for a repair's dates, moves its progress bar and writes its changes, either as the pending
 * changes of datasets (aplica_linha) or as bare statements (TransacaoReparo). Both ways keep one
 * order for rows of tables with HASH_MD5: check the stored hash, change the row, write the new
 * hash, commit. Both also work in the default transaction of dm->Firebird, so they must not be
 * nested: an aplica_linha with changes would commit or roll back what a live TransacaoReparo has
 * done so far.
 */
#include "admin/suporte/reparo.h"

#include "admin/suporte/hash_cupom.h"
#include "admin/suporte/usuporte.h"
#include "app/udm.h"
#include "common/arredondamento.h"
#include "common/erros_banco.h"
#include "common/hash_registros.h"
#include "common/log_erro.h"
#include "common/mensagens.h"
#include "common/ubarra_progresso.h"
#include "common/uglobal.h"
#include "forms/estado_consulta.h"
#include "forms/uconsulta.h"
#include "platform/db/clientdataset.h"
#include "platform/db/connection.h"
#include "platform/db/error.h"
#include "platform/db/provider.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"
#include "platform/db/win1252.h"
#include "platform/ui/formato.h"

#include <QCoreApplication>

#include <map>
#include <set>

namespace zx::admin::suporte {
namespace padrao_reparo {

// The protected rows a step changes, kept apart from the shared list that the coupon hooks
// and the windows' saves fill in the middle of the same apply.
class ListaHash {
public:
    void acrescenta(RegistroHash r) { registros_.push_back(std::move(r)); }
    bool vazia() const { return registros_.empty(); }
    // The rows come with the marks verifica left on them, so a joined row needs no second check.
    void junta(ListaHash&& outra) {
        registros_.insert(registros_.end(), outra.registros_.begin(), outra.registros_.end());
    }
    // A row whose digest is already broken is marked "N" and will get "0" and 0.
    void verifica(db::Connection& banco) {
        Emprestimo e(registros_);
        verifica_hash_registros(banco);
    }
    void grava(db::Connection& banco) {
        Emprestimo e(registros_);
        grava_hash_registros(banco);
    }

private:
    // Lends the rows to the shared list for one call and takes back what the call marked.
    struct Emprestimo {
        // For the length of the loan `proprios` holds what was in registros_hash, so the entries
        // others put there stay out of the call.
        explicit Emprestimo(std::vector<RegistroHash>& r) : proprios(r) {
            std::swap(proprios, registros_hash);
        }
        // Runs on an exception too; otherwise the shared list would keep these rows and lose its
        // own.
        ~Emprestimo() { std::swap(proprios, registros_hash); }
        Emprestimo(const Emprestimo&) = delete;
        Emprestimo& operator=(const Emprestimo&) = delete;
        std::vector<RegistroHash>& proprios;
    };
    std::vector<RegistroHash> registros_;
};

QString tabela_dataset(const db::ClientDataSet& ds) {
    const db::Provider* p = ds.provider();
    return QString::fromStdString(p ? p->updateTableName() : ds.providerName());
}

// Each changed row of a protected table by the provider's key fields, with the values the row
// itself carries (never the company in use).
void lista_protegidos(db::Connection& banco, db::ClientDataSet& ds, ListaHash& lista) {
    if (hash_mantido_por_gancho(ds)) {
        return;
    }
    const QString tabela = tabela_dataset(ds);
    if (!tabela_protegida(banco, tabela)) {
        return;
    }
    std::vector<std::string> chaves;
    for (int i = 0; i < ds.fieldCount(); ++i) {
        db::Field& f = ds.field(i);
        // Only stored fields can name a row; a dataset with no field flagged as key adds nothing
        // to the list.
        if (f.fieldKind() == db::FieldKind::Data && (f.providerFlags() & db::pfInKey)) {
            chaves.push_back(f.fieldName());
        }
    }
    if (chaves.empty()) {
        return;
    }
    for (db::Record* r : ds.changeLog()) {
        // A deleted row is not found by the hash routines, and so is left alone.
        const db::DeltaRecord d(ds, *r, db::UpdateKind::Modify);
        std::vector<std::pair<QString, QString>> valores;
        for (const std::string& c : chaves) {
            valores.emplace_back(QString::fromStdString(c), d.newValue(c).asString());
        }
        lista.acrescenta(registro_hash(tabela, valores));
    }
}

}  // namespace padrao_reparo

bool confirma_reparo(const QString& pergunta) {
    return mostra_confirmacao(pergunta);
}

std::optional<QDate> pergunta_data(Tfrmsuporte& janela, const QString& titulo, int tamanho,
                                   const QString& mensagem_invalida) {
    // The prompt takes its settings from globals and leaves its answer in one. Clearing that one
    // first keeps the answer to an earlier question from being taken as this date when the prompt
    // leaves it untouched.
    texto_retorno.clear();
    tipo_campo_consulta = QStringLiteral("ftDate");
    tamanho_campo_consulta = tamanho;
    titulo_campo_consulta = titulo;
    mostra_consulta(&janela);
    titulo_tela_atual = janela.windowTitle();
    const std::optional<QDate> data = ui::leData(texto_retorno.trimmed());
    if (!data || !data->isValid()) {
        mostra_mensagem(mensagem_invalida);
        return std::nullopt;
    }
    return data;
}

// The second date is asked only after a valid first one; a refusal of either has already shown its
// message, so the caller just stops.
std::optional<Periodo> pergunta_periodo(Tfrmsuporte& janela) {
    const auto inicial =
        pergunta_data(janela, QStringLiteral("Data Inicial"), 0,
                      QStringLiteral("Data Inicial não Informado ou Inválido. Verifique..."));
    if (!inicial) {
        return std::nullopt;
    }
    const auto final_ =
        pergunta_data(janela, QStringLiteral("Data Final"), 0,
                      QStringLiteral("Data Final não Informado ou Inválido. Verifique..."));
    if (!final_) {
        return std::nullopt;
    }
    return Periodo{*inicial, *final_};
}

namespace padrao_reparo {

// The rule both define_campo share: a null pointer means the value is already there and the row
// was not put in edit, so it adds no change for aplica_linha to write. Otherwise the row is in
// edit and the caller sets the field through the pointer.
db::Field* campo_alterado(db::ClientDataSet& ds, std::string_view campo, bool igual) {
    if (igual) {
        return nullptr;
    }
    if (ds.state() != db::ClientDataSet::State::Edit) {
        ds.edit();
    }
    return &ds.fieldByName(campo);
}

}  // namespace padrao_reparo

void define_campo(db::ClientDataSet& ds, std::string_view campo, const db::Value& valor) {
    // A null field counts as different from whatever is given, 0 or empty text included.
    const db::Field& f = ds.fieldByName(campo);
    if (db::Field* alvo =
            padrao_reparo::campo_alterado(ds, campo, !f.isNull() && f.value() == valor)) {
        alvo->setValue(valor);
    }
}

void define_campo(db::ClientDataSet& ds, std::string_view campo, double valor, int casas) {
    const db::Field& f = ds.fieldByName(campo);
    // Only the stored number is rounded, so `valor` must come already rounded to `casas`. With 2
    // places a stored 10.004 equals 10.00 and is left alone, but a `valor` of 10.004 never matches
    // and rewrites the row each time.
    const bool igual =
        !f.isNull() && (casas < 0 ? f.asFloat() : arredonda_valor(f.asFloat(), casas)) == valor;
    if (db::Field* alvo = padrao_reparo::campo_alterado(ds, campo, igual)) {
        *alvo = db::Value(valor);
    }
}

std::optional<AliquotasPisCofins> aliquotas_pis_cofins_empresa() {
    const AliquotasPisCofins a{dm->qryempresa.fieldByName("ALIQUOTA_PIS").asFloat(),
                               dm->qryempresa.fieldByName("ALIQUOTA_COFINS").asFloat()};
    // The negated test refuses NaN as well as zero and negatives.
    if (!(a.pis > 0)) {
        mostra_mensagem(QStringLiteral("Alíquota do PIS não Configurado no Sistema. Verifique..."));
        return std::nullopt;
    }
    if (!(a.cofins > 0)) {
        mostra_mensagem(
            QStringLiteral("Alíquota do COFINS não Configurado no Sistema. Verifique..."));
        return std::nullopt;
    }
    return a;
}

BarraReparo::BarraReparo(int total, const QString& texto) : total_(total), texto_(texto) {
    inicia_barra_progresso(total, texto);
}

void BarraReparo::define_total(int total) {
    total_ = total;
    contador_ = 0;
    inicia_barra_progresso(total, texto_);
}

BarraReparo::~BarraReparo() {
    finaliza_barra_progresso();
}

// The rows counted since the last move are handed over together. With a total of 250 the limit is
// 2.5, so each third row moves the bar by 3; with 40 it is 0.4 and each row moves it by 1.
void BarraReparo::passo() {
    ++contador_;
    // The bar moves past each one per cent of the rows, not at every row.
    if (contador_ > total_ / 100.0) {
        avanca_barra_progresso(contador_, kAtualizandoDados);
        contador_ = 0;
    } else {
        // Lets the window repaint between moves while clicks and keys wait, so the user cannot
        // start something else in the middle of a repair.
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    }
}

void conclui_barra_reparo() {
    avanca_barra_progresso(0, QStringLiteral("Atualização Concluída com Sucesso."), true);
    // Three seconds without holding the technician: a pause turned off stays off.
    const int pausa = pausa_final_barra_progresso;
    if (pausa > 0) {
        pausa_final_barra_progresso = 3000;
    }
    finaliza_barra_progresso();
    // The pause is a global, so it gets its earlier value back once this window has ended.
    pausa_final_barra_progresso = pausa;
}

bool aplica_linha(std::initializer_list<db::ClientDataSet*> datasets) {
    std::vector<db::ClientDataSet*> alterados;
    for (db::ClientDataSet* ds : datasets) {
        if (!ds || !ds->active()) {
            continue;
        }
        if (ds->state() == db::ClientDataSet::State::Edit ||
            ds->state() == db::ClientDataSet::State::Insert) {
            // An edit still open is posted first, so that it counts among the changes looked at
            // next.
            ds->post();
        }
        if (ds->changeCount() > 0) {
            alterados.push_back(ds);
        }
    }
    // Nothing to write counts as success, and no transaction is started or ended.
    if (alterados.empty()) {
        return true;
    }
    db::Connection& banco = dm->Firebird;
    db::Transaction& tx = banco.defaultTransaction();
    // What each apply takes leaves its log: a refusal later in the row must find it all again
    // to drop it.
    std::vector<db::ClientDataSet::ChangeLogSnapshot> registros;
    for (db::ClientDataSet* ds : alterados) {
        registros.push_back(ds->snapshotChangeLog());
    }
    const auto descarta = [&] {
        // The datasets must go back along with the database. If the header was applied and an item
        // refused, the header's log is already empty: cancelUpdates alone would leave its new
        // values in memory, so the log is restored first and then cancelled.
        tx.rollback();
        for (std::size_t i = 0; i < alterados.size(); ++i) {
            alterados[i]->restoreChangeLog(registros[i]);
            alterados[i]->cancelUpdates();
        }
    };
    bool erro_gravacao = false;
    try {
        tx.startIfNone();
        padrao_reparo::ListaHash protegidos;
        // All datasets are listed and checked before the first is applied, since a changed row no
        // longer matches its old hash.
        for (db::ClientDataSet* ds : alterados) {
            padrao_reparo::lista_protegidos(banco, *ds, protegidos);
        }
        if (!protegidos.vazia()) {
            protegidos.verifica(banco);
        }
        // The refused row was shown and logged by its dataset's reconcile handler.
        for (db::ClientDataSet* ds : alterados) {
            // Zero tolerated errors: the first refused row ends this dataset, and the break keeps
            // those after it from being applied.
            if (ds->applyUpdates(0) > 0) {
                erro_gravacao = true;
                break;
            }
        }
        // Hashes come after the last apply, when the rows hold their final values, and inside the
        // same transaction, so that a row and its hash are committed or undone together.
        if (!erro_gravacao && !protegidos.vazia()) {
            protegidos.grava(banco);
        }
        if (!erro_gravacao) {
            tx.commit();
            return true;
        }
    } catch (...) {
        // A failed commit or hash write also ends here. The changes are dropped as for a refused
        // row, but the caller gets the exception instead of false.
        descarta();
        throw;
    }
    descarta();
    return false;
}

struct TransacaoReparo::Dados {
    db::Connection& banco;
    padrao_reparo::ListaHash protegidos;
    // The rows listed (table and keys), so that each is checked once.
    std::set<QString> listados;
    bool confirmada = false;
};

// A transaction already open on the connection is joined, not replaced: confirma() or a rollback
// then ends that earlier work as well.
TransacaoReparo::TransacaoReparo() : d_(new Dados{dm->Firebird, {}}) {
    // The default transaction: the hash routines read the rows in it, and see them changed.
    d_->banco.defaultTransaction().startIfNone();
}

TransacaoReparo::~TransacaoReparo() {
    if (!d_->confirmada) {
        limpa_sem_falha([this] {
            db::Transaction& tx = d_->banco.defaultTransaction();
            // executa may have rolled back already, in which case nothing is left to undo.
            if (tx.active()) {
                tx.rollback();
            }
        });
    }
}

db::Transaction& TransacaoReparo::transacao() {
    return d_->banco.defaultTransaction();
}

// After this throws, the repair's earlier statements are gone too. The object must then be given
// up: another executa would start a new transaction without them, and confirma() would commit only
// that remainder. Exceptions other than db::Error pass through untouched and leave the rollback to
// the destructor.
void TransacaoReparo::executa(const std::string& sql,
                              const std::vector<std::pair<std::string, db::Value>>& parametros,
                              const QString& linha) {
    db::Transaction& tx = transacao();
    try {
        tx.startIfNone();
        db::Statement st(d_->banco, sql, &tx);
        for (const auto& [nome, valor] : parametros) {
            st.param(nome) = valor;
        }
        st.execute();
    } catch (const db::Error& e) {
        limpa_sem_falha([&] {
            if (tx.active()) {
                tx.rollback();
            }
        });
        // The log keeps the database's own message, while the user gets the wording of
        // mensagem_erro_banco.
        grava_log_erro(e.message() + (linha.isEmpty()
                                          ? QString()
                                          : QStringLiteral(" (") + linha + QLatin1Char(')')));
        QString texto = mensagem_erro_banco(e, &d_->banco);
        if (!linha.isEmpty()) {
            texto += QStringLiteral("\r\n\r\nRegistro ==> ") + linha;
        }
        texto += QStringLiteral("\r\nNenhuma Alteração foi Gravada. Verifique...");
        // db::Error carries WIN1252 bytes, hence the conversion before the throw.
        throw db::Error(db::toWin1252(texto));
    }
}

LinhasReparo TransacaoReparo::seleciona(const std::string& sql,
                                        const ParametrosReparo& parametros) {
    transacao().startIfNone();
    return le_linhas_reparo(&transacao(), sql, parametros);
}

void TransacaoReparo::protege(const QString& tabela,
                              const std::vector<std::pair<QString, QString>>& chaves) {
    if (!tabela_protegida(d_->banco, tabela)) {
        return;
    }
    RegistroHash registro = registro_hash(tabela, chaves);
    // Checked once, before its first change: checked again after it, it would read as broken.
    QStringList chave(registro.begin() + 1, registro.end());
    // The separator keeps different keys apart: "1" with "23" and "12" with "3" would both join to
    // "123" without it. A failed insert means the row is already listed.
    if (!d_->listados.insert(chave.join(QChar(0x1f))).second) {
        return;
    }
    transacao().startIfNone();
    // The new row is checked in a list of its own, because rows listed earlier may have been
    // changed by now.
    padrao_reparo::ListaHash um;
    um.acrescenta(std::move(registro));
    um.verifica(d_->banco);
    d_->protegidos.junta(std::move(um));
}

void TransacaoReparo::confirma() {
    db::Transaction& tx = transacao();
    tx.startIfNone();
    if (!d_->protegidos.vazia()) {
        d_->protegidos.grava(d_->banco);
    }
    tx.commit();
    // Set only once the commit went through, so that a commit that throws still gets the
    // destructor's rollback.
    d_->confirmada = true;
}

LinhasReparo le_linhas_reparo(db::Transaction* transacao, const std::string& sql,
                              const ParametrosReparo& parametros) {
    db::Statement st(dm->Firebird, sql, transacao);
    for (const auto& [nome, valor] : parametros) {
        st.param(nome) = valor;
    }
    st.execute();
    LinhasReparo linhas;
    st.fetch(-1, linhas);
    return linhas;
}

bool tabela_protegida(db::Connection& banco, const QString& tabela) {
    // Read once per database: the schema does not change while the program runs.
    static std::map<std::string, std::set<QString>> protegidas;
    const std::string& nome = banco.params().database;
    auto it = protegidas.find(nome);
    if (it == protegidas.end()) {
        std::set<QString> nomes;
        // Catalogue names are padded with blanks, hence the trimming; names are compared in upper
        // case on both sides.
        db::Statement st(
            banco,
            R"sql(SELECT TRIM(RDB$RELATION_NAME) FROM RDB$RELATION_FIELDS WHERE RDB$FIELD_NAME = 'HASH_MD5')sql",
            banco.openTransaction());
        st.execute();
        while (st.next()) {
            nomes.insert(st.field(0).asString().trimmed().toUpper());
        }
        // Stored only after the whole read succeeded. An error above leaves no entry, so the next
        // call reads again instead of finding an empty set and taking all tables for unprotected.
        it = protegidas.emplace(nome, std::move(nomes)).first;
    }
    return it->second.count(tabela.trimmed().toUpper()) != 0;
}

}  // namespace zx::admin::suporte
