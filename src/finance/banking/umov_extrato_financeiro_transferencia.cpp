/*
 * Moves an amount between two accounts of the company and keeps the account statements in step
 * with it. The transfer's row is edited through the shared movement window, while the statement
 * lines are written by aplicaCabecalho, inside the save. A new transfer posts a pair of lines; a
 * changed one reverses the stored pair and posts a new pair; a deleted one reverses only lines
 * that don't carry its number. The accounts involved are locked before any line is written, and
 * the version to reverse is read from the database, not from the screen.
 */
#include "finance/banking/umov_extrato_financeiro_transferencia.h"

#include "app/registro_telas.h"
#include "app/sessao.h"
#include "app/udm.h"
#include "common/arredondamento.h"
#include "common/mensagens.h"
#include "common/relogio.h"
#include "common/uglobal.h"
#include "finance/receivables/rotinas_receber.h"
#include "forms/codigos_cabecalho.h"
#include "forms/membro_plano_contas.h"
#include "platform/db/clientdataset.h"
#include "platform/db/statement.h"
#include "platform/ui/abort.h"
#include "platform/ui/ligacao_campo.h"

#include <QDate>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <optional>
#include <utility>
#include <vector>

namespace zx::bancario {
namespace transferencia {

const QString kTelaTransferencia = QStringLiteral("frmmov_extrato_financeiro_transferencia");
const QString kTituloTransferencia =
    QStringLiteral("Transferência entre as Contas ( Caixa / Banco )");
const QString kConsulta = QStringLiteral("frmcons_extrato_financeiro_transferencia");
const QString kInexistente =
    QStringLiteral("Número da transferência não informado ou inexistente. Verifique...");
const QString kPerguntaEstorno =
    QStringLiteral("Há uma transferência anterior, a mesma será estornada. Tem certeza?");
const QString kCancelada = QStringLiteral("A operação foi cancelada.");
const QString kHistorico = QStringLiteral("TRANSFERENCIA");
const QString kEstorno = QStringLiteral(" (ESTORNO)");

// The outer joins let a transfer open even when one of its accounts has been removed; its
// description and balance are then null. The aliases are the field names that the edits and the
// account lookup bind to.
const char* const kSqlTransferencia =
    R"sql(SELECT T.*, CAST(CO.DESCRICAO AS VARCHAR(50)) AS DESC_CONTA_ORIGEM,
       CO.SALDO AS SALDO_ORIGEM, CAST(CD.DESCRICAO AS VARCHAR(50)) AS DESC_CONTA_DESTINO,
       CD.SALDO AS SALDO_DESTINO
  FROM MOV_TRANSF_ENTRE_CONTAS T
  LEFT JOIN CAD_CONTA CO ON CO.EMPRESA = T.EMPRESA AND CO.CADASTRO = T.CONTA_ORIGEM
  LEFT JOIN CAD_CONTA CD ON CD.EMPRESA = T.EMPRESA AND CD.CADASTRO = T.CONTA_DESTINO
 WHERE T.EMPRESA = :EMPRESA AND T.NUMERO = :NUMERO)sql";

// The version the database holds, read and held inside the save: what its lines carry.
const char* const kSqlGravada =
    R"sql(SELECT CONTA_ORIGEM, CONTA_DESTINO, VALOR, REFERENCIA, DATA_TRANSACAO
  FROM MOV_TRANSF_ENTRE_CONTAS
 WHERE EMPRESA = :EMPRESA AND NUMERO = :NUMERO
  WITH LOCK)sql";

const char* const kSqlNumeradas = R"sql(SELECT COUNT(*) FROM CAD_IT_CONTA
 WHERE EMPRESA = :EMPRESA AND TRANSFERENCIA = :NUMERO)sql";

const char* const kSqlContaExiste =
    R"sql(SELECT COUNT(*) FROM CAD_CONTA WHERE EMPRESA = :EMPRESA AND CADASTRO = :CADASTRO)sql";

// SEQ and SALDO are the database's: the line's insert rule numbers it and the recalculation
// balances the account.
const char* const kSqlLinha =
    R"sql(INSERT INTO CAD_IT_CONTA (EMPRESA, CONTA, SEQ, DATA, HISTORICO, REFERENCIA,
       DEBITO, CREDITO, SALDO, TRANSFERENCIA)
VALUES (:EMPRESA, :CONTA, 0, :DATA, :HISTORICO, :REFERENCIA, :DEBITO, :CREDITO, 0, :TRANSFERENCIA))sql";

// Changes no value: in Firebird the update alone makes the transaction hold the row until it ends.
// A code with no account matches no row.
const char* const kSqlTravaConta = R"sql(UPDATE CAD_CONTA SET SALDO = SALDO
 WHERE EMPRESA = :EMPRESA AND CADASTRO = :CADASTRO)sql";

const char* const kSqlConta = R"sql(SELECT CADASTRO, DESCRICAO, SALDO FROM CAD_CONTA
 WHERE EMPRESA = :EMPRESA AND CADASTRO = :CADASTRO)sql";

// One version of a transfer: what its two lines carry.
struct Versao {
    int origem = 0;
    int destino = 0;
    double valor = 0;
    QString referencia;
    QDate data;
};

Versao versao_delta(const db::DeltaRecord& d) {
    // Null becomes 0, and further down an empty text or an invalid date, so a Versao can be built
    // from a partly filled record.
    const auto inteiro = [&d](const char* c) {
        const db::Value& v = d.newValue(c);
        return v.isNull() ? 0 : v.asInteger();
    };
    Versao v;
    v.origem = inteiro("CONTA_ORIGEM");
    v.destino = inteiro("CONTA_DESTINO");
    v.valor = d.newValue("VALOR").isNull() ? 0.0 : d.newValue("VALOR").asDouble();
    v.referencia =
        d.newValue("REFERENCIA").isNull() ? QString() : d.newValue("REFERENCIA").asString();
    v.data =
        d.newValue("DATA_TRANSACAO").isNull() ? QDate() : d.newValue("DATA_TRANSACAO").asDate();
    return v;
}

// Returns what the database holds now rather than what the window loaded, because another
// workstation may have changed the transfer in between and a reversal has to match the lines
// really posted. Empty when the row is gone. The lock lasts as long as tx, so tx must be the
// save's own transaction.
std::optional<Versao> le_gravada(int numero, db::Transaction* tx) {
    db::Statement st(dm->Firebird, kSqlGravada, tx);
    st.param("EMPRESA") = empresa_atual;
    st.param("NUMERO") = numero;
    st.execute();
    std::optional<Versao> v;
    if (st.next()) {
        // Read by position: the order must stay that of kSqlGravada's column list and of Versao's
        // members.
        v = Versao{st.field(0).asInteger(), st.field(1).asInteger(), st.field(2).asDouble(),
                   st.field(3).asString(), st.field(4).asDate()};
    }
    st.close();
    return v;
}

int conta_registros(const char* sql, const char* parametro, int valor, db::Transaction* tx) {
    db::Statement st(dm->Firebird, sql, tx);
    st.param("EMPRESA") = empresa_atual;
    st.param(parametro) = valor;
    st.execute();
    const int n = st.next() ? st.field(0).asInteger() : 0;
    st.close();
    return n;
}

// The statement lines that carry the transfer's number (none: recorded before its lines did).
int linhas_numeradas(int numero, db::Transaction* tx) {
    return conta_registros(kSqlNumeradas, "NUMERO", numero, tx);
}

// An "in" or "out" line on the account, tied to the transfer when `numero` is given; an account
// that no longer exists gets none. The company's accounting switch swaps the columns.
void grava_linha(int conta, bool entrada, double valor, const QDate& data,
                 const QString& referencia, std::optional<int> numero, db::Transaction* tx) {
    if (conta_registros(kSqlContaExiste, "CADASTRO", conta, tx) == 0) {
        return;
    }
    // The comparison works as an exclusive or: with the switch off an "in" line is a credit and an
    // "out" line a debit; with it on, an "in" line is a debit and an "out" line a credit.
    const bool credito =
        entrada != verifica_parametro_empresa(QStringLiteral("UTILIZA_FINANCEIRO_CONTABIL"));
    // Rounded here for postings and reversals alike, so that a pair of lines and its reversal
    // cancel exactly.
    const double v = arredonda_valor(valor);
    db::Statement st(dm->Firebird, kSqlLinha, tx);
    st.param("EMPRESA") = empresa_atual;
    st.param("CONTA") = conta;
    st.param("DATA") = data;
    st.param("HISTORICO") = kHistorico;
    st.param("REFERENCIA") = referencia;
    st.param("DEBITO") = credito ? 0.0 : v;
    st.param("CREDITO") = credito ? v : 0.0;
    st.param("TRANSFERENCIA") = numero ? db::Value(*numero) : db::Value();
    st.execute();
    st.close();
}

// Every account the save posts to is held before its first line, the lowest code first, as the
// line's insert rule would hold each: two transfers in opposite directions on two workstations
// then wait for one another's commit, instead of each holding one account and waiting on the
// other until the lock wait runs out.
void trava_contas(std::vector<int> contas, db::Transaction* tx) {
    // The list can name an account twice and in any order: an edit that keeps accounts 3 and 7
    // passes 3, 7, 3, 7. The ordering is left to trava_em_ordem.
    trava_em_ordem(dm->Firebird, kSqlTravaConta, empresa_atual, std::move(contas), tx);
}

// The destination's line goes first.
void lanca(const Versao& v, int numero, db::Transaction* tx) {
    // Example with the accounting switch off: 100 from account 3 to account 7 gives account 7 a
    // credit of 100 and account 3 a debit of 100.
    grava_linha(v.destino, true, v.valor, v.data, v.referencia, numero, tx);
    grava_linha(v.origem, false, v.valor, v.data, v.referencia, numero, tx);
}

// Reverses a stored version on the accounts it named. The reversal carries the number only
// when the lines it reverses do: a deletion then takes both, and lines recorded before they
// carried it stay beside their reversal, which nets them out.
void estorna(const Versao& v, std::optional<int> numero, db::Transaction* tx) {
    // The mark in the reference tells a reversal from an ordinary line, as the history text is the
    // same for both. The lines keep the original date and amount with the direction turned round,
    // so 100 credited to account 7 comes back as a debit of 100.
    const QString referencia = v.referencia + kEstorno;
    grava_linha(v.destino, false, v.valor, v.data, referencia, numero, tx);
    grava_linha(v.origem, true, v.valor, v.data, referencia, numero, tx);
}

bool transferencia_gravada(int numero) {
    return numero > 0 &&
           conta_registros(
               "SELECT COUNT(*) FROM MOV_TRANSF_ENTRE_CONTAS WHERE EMPRESA = :EMPRESA "
               "AND NUMERO = :NUMERO",
               "NUMERO", numero, nullptr) > 0;
}

forms::MembroCodigo membro_conta(const char* nome, const char* campo, const char* descricao,
                                 const char* saldo) {
    forms::MembroCodigo m =
        forms::membro_catalogo(nome, campo, kSqlConta, descricao, "frmcons_conta", "frmcad_conta");
    m.preenche.emplace_back(saldo, "SALDO");
    m.filtro = "";  // every account of the company
    return m;
}

// Static because montaLancamento() is given the address of this list; it has to stay valid for as
// long as a window uses it.
const std::vector<forms::MembroCodigo>& contas() {
    static const std::vector<forms::MembroCodigo> lista{
        membro_conta("conta_origem", "CONTA_ORIGEM", "DESC_CONTA_ORIGEM", "SALDO_ORIGEM"),
        membro_conta("conta_destino", "CONTA_DESTINO", "DESC_CONTA_DESTINO", "SALDO_DESTINO"),
    };
    return lista;
}

}  // namespace transferencia

using namespace transferencia;

// Runs as an argument to the base constructor, before this class's own members exist, so it must
// build the declaration from constants alone.
forms::DeclaracaoJanelaMovimento Tfrmmov_extrato_financeiro_transferencia::declara() {
    forms::DeclaracaoJanelaMovimento d;
    d.registro.tela = kTelaTransferencia;
    d.registro.tabela = "MOV_TRANSF_ENTRE_CONTAS";
    d.registro.sql_cabecalho = kSqlTransferencia;
    d.registro.numero_gerador = true;
    d.registro.espera_contas = true;
    d.titulo = kTituloTransferencia;
    d.item = QStringLiteral("Transferência entre as Contas");
    d.pergunta_inclusao = QStringLiteral(
        "O Sistema Detectou que a Transferência não foi Salva.\n\nDesejas Realmente Sair da Tela e "
        "Desfazer a Inclusão ?");
    d.pergunta_alteracao = QStringLiteral(
        "O Sistema Detectou que os Dados da Transferência foram Alterados.\n\n"
        "Desejas Realmente Sair da Tela e Desfazer as Alterações ?");
    return d;
}

Tfrmmov_extrato_financeiro_transferencia::Tfrmmov_extrato_financeiro_transferencia(QWidget* pai)
    : JanelaLancamento(declara(), pai) {
    setObjectName(kTelaTransferencia);
    montaTela();
}

Tfrmmov_extrato_financeiro_transferencia::~Tfrmmov_extrato_financeiro_transferencia() = default;

// Order matters: edits and buttons are looked up by name in the later steps, so the rows come
// first, then montaLancamento(), then the changes to individual controls.
void Tfrmmov_extrato_financeiro_transferencia::montaTela() {
    const ui::FormatoCampo data{{}, {}, QStringLiteral("##/##/####")};
    const ui::FormatoCampo valor{QStringLiteral("0.00"), QStringLiteral("0.00"), {}};
    formulario().adiciona(ui::edit("edtdata", QStringLiteral("Data"), "DATA", 90).comFormato(data),
                          layoutNumero());
    auto* cabecalho = new QVBoxLayout;
    cabecalho->setSpacing(2);
    adicionaLinha(cabecalho,
                  {{ui::edit("edtconta_origem", QStringLiteral("Conta Origem"), "CONTA_ORIGEM", 70)
                        .obrigatorio(),
                    ui::edit("edtdescricao_conta_origem",
                             QStringLiteral("Descrição da Conta Origem"), "DESC_CONTA_ORIGEM", 300),
                    ui::edit("edtsaldo_origem", QStringLiteral("Saldo Atual"), "SALDO_ORIGEM", 100)
                        .comFormato(valor)},
                   {QStringLiteral("edtconta_origem")}});
    adicionaLinha(
        cabecalho,
        {{ui::edit("edtconta_destino", QStringLiteral("Conta Destino"), "CONTA_DESTINO", 70)
              .obrigatorio(),
          ui::edit("edtdescricao_conta_destino", QStringLiteral("Descrição da Conta Destino"),
                   "DESC_CONTA_DESTINO", 300),
          ui::edit("edtsaldo_destino", QStringLiteral("Saldo Atual"), "SALDO_DESTINO", 100)
              .comFormato(valor)},
         {QStringLiteral("edtconta_destino")}});
    adicionaLinha(
        cabecalho,
        {{ui::edit("edtvalor", QStringLiteral("Valor"), "VALOR", 100)
              .comFormato(valor)
              .obrigatorio(),
          ui::edit("edtreferencia", QStringLiteral("Referência"), "REFERENCIA", 400)
              .maiusculas()
              .maximo(80)
              .obrigatorio(),
          ui::edit("edtdata_transacao", QStringLiteral("Data Transação"), "DATA_TRANSACAO", 90)
              .comFormato(data)
              .obrigatorio()},
         {}});
    formulario().layout()->addLayout(cabecalho);

    // edtdata is among the display fields because novoRegistro() fills it with the day of
    // recording; the date a user may be allowed to change is edtdata_transacao.
    const std::vector<const char*> exibicoes{"edtdata", "edtdescricao_conta_origem",
                                             "edtsaldo_origem", "edtdescricao_conta_destino",
                                             "edtsaldo_destino"};
    montaLancamento({exibicoes, QStringLiteral("sbnumero"), kConsulta, &contas()});
    // Shown only, also while the family opens the other fields of a transfer being typed.
    for (const char* nome : exibicoes) {
        ligacao(QString::fromLatin1(nome))->defineSomenteLeitura(true);
    }
    campo(QStringLiteral("edtsaldo_origem"))->setEnabled(false);
    campo(QStringLiteral("edtsaldo_destino"))->setEnabled(false);
    for (const char* nome : {"sbnumero", "sbconta_origem", "sbconta_destino"}) {
        campo(QString::fromLatin1(nome))->setToolTip(QStringLiteral("Consulta"));
    }

    // "Alterar" tells a transfer gone meanwhile in the window's own words.
    auto* alterar = campo(QStringLiteral("btnalterar"));
    // Drops the connections from this button to the window before adding a new one; otherwise a
    // handler connected earlier would run on the same click and skip the existence check.
    disconnect(alterar, nullptr, this, nullptr);
    connect(qobject_cast<QPushButton*>(alterar), &QPushButton::clicked, this,
            [this] { executa([this] { btnalterarTransferenciaClick(); }); });
}

// The menu hands this window no number: it opens on a new transfer whatever number another
// window left behind.
void Tfrmmov_extrato_financeiro_transferencia::showEvent(QShowEvent* e) {
    if (aberta_) {
        JanelaLancamento::showEvent(e);
        return;
    }
    aberta_ = true;
    // numero_documento is shared between windows. It is 0 while the base handles the event and
    // gets its former value back afterwards, so other code still finds what was set.
    const int entregue = std::exchange(numero_documento, 0);
    JanelaLancamento::showEvent(e);
    numero_documento = entregue;
}

QWidget* Tfrmmov_extrato_financeiro_transferencia::primeiroCampo() const {
    return campo(QStringLiteral("edtconta_origem"));
}

void Tfrmmov_extrato_financeiro_transferencia::antesLimpar() {
    // Other dates than today only where the company lets statement lines carry them.
    campo(QStringLiteral("edtdata_transacao"))
        ->setEnabled(verifica_parametro_empresa(QStringLiteral("LANCAMENTO_RETROATIVO_IT_CONTA")));
}

void Tfrmmov_extrato_financeiro_transferencia::novoRegistro() {
    db::ClientDataSet& c = cabecalho();
    // Taken once so that both dates agree even when midnight passes between the two lines. Of the
    // two, DATA_TRANSACAO is the date the statement lines carry.
    const QDate hoje = relogio().date();
    c.fieldByName("DATA").setValue(hoje);
    c.fieldByName("DATA_TRANSACAO").setValue(hoje);
}

void Tfrmmov_extrato_financeiro_transferencia::valida() {
    confere_obrigatorios(*this, {{CampoObrigatorio::Codigo, "CONTA_ORIGEM", "edtconta_origem",
                                  QStringLiteral("Conta Origem")},
                                 {CampoObrigatorio::Codigo, "CONTA_DESTINO", "edtconta_destino",
                                  QStringLiteral("Conta Destino")}});
    const db::Field& valor = cabecalho().fieldByName("VALOR");
    // Written as a negated "greater than" so that zero, negative amounts and a NaN all fail. The
    // value is rounded as grava_linha() rounds it, so an amount that would be posted as zero is
    // refused here.
    if (valor.isNull() || !(arredonda_valor(valor.asFloat()) > 0)) {
        mostra_mensagem(valor.isNull()
                            ? QStringLiteral("Valor não informado ou inválido. Verifique...")
                            : QStringLiteral("O valor informado é inválido. Verifique..."));
        focaCampo(QStringLiteral("edtvalor"));
        throw Abort();
    }
    confere_obrigatorios(
        *this,
        {{CampoObrigatorio::Texto, "REFERENCIA", "edtreferencia", QStringLiteral("Referência")},
         {CampoObrigatorio::Data, "DATA_TRANSACAO", "edtdata_transacao",
          QStringLiteral("Data da transação do não informada ou inválida. Verifique...")}});
}

void Tfrmmov_extrato_financeiro_transferencia::antesGravar() {
    if (!mostra_confirmacao(
            QStringLiteral("Deseja realmente fazer a transferência entre as contas?"))) {
        throw Abort();
    }
    // Only a transfer already stored has lines to reverse, so a new one is asked the first
    // question alone. Refusing either question throws, which stops the save.
    if (registro().estado() == forms::RegistroJanelaMovimento::Estado::Gravado &&
        !mostra_confirmacao(kPerguntaEstorno)) {
        mostra_mensagem(kCancelada);
        throw Abort();
    }
}

void Tfrmmov_extrato_financeiro_transferencia::aposGravar() {
    mostra_mensagem(QStringLiteral("Transferência realizada com sucesso."));
}

// Handles the transfer's row as it is inserted, changed or deleted. For a stored transfer the
// steps keep a fixed order: read and lock its row, lock the accounts, count the numbered lines,
// then reverse and post.
void Tfrmmov_extrato_financeiro_transferencia::aplicaCabecalho(db::DeltaRecord& delta,
                                                               db::UpdateKind tipo) {
    db::Transaction* tx = &dm->Firebird.defaultTransaction();
    if (tipo == db::UpdateKind::Insert) {
        const int numero = delta.newValue("NUMERO").asInteger();
        const Versao nova = versao_delta(delta);
        trava_contas({nova.origem, nova.destino}, tx);
        lanca(nova, numero, tx);
        return;
    }
    const int numero = delta.oldValue("NUMERO").asInteger();
    const std::optional<Versao> gravada = le_gravada(numero, tx);
    std::vector<int> contas;
    if (gravada) {
        contas = {gravada->origem, gravada->destino};
    }
    // A change can touch up to four accounts, the old pair and the new one. They are locked
    // together, because locking the new pair only after reversing the old one would break the
    // common order.
    if (tipo != db::UpdateKind::Delete) {
        const Versao nova = versao_delta(delta);
        contas.push_back(nova.origem);
        contas.push_back(nova.destino);
    }
    trava_contas(std::move(contas), tx);
    // Counted before the first posting, since the new lines carry the number and would turn the
    // answer to yes.
    const bool numeradas = linhas_numeradas(numero, tx) > 0;
    if (tipo == db::UpdateKind::Delete) {
        // Numbered lines go with the row (the database's delete rule); lines without the number
        // are reversed here, and the row goes all the same, so nothing is reversed twice.
        if (gravada && !numeradas) {
            estorna(*gravada, std::nullopt, tx);
        }
        return;
    }
    if (gravada) {
        // Example: 100 from account 3 to account 7 is changed to 150. Account 7, which already had
        // 100 in, gets 100 out and then 150 in, a net of 150; account 3 gets the opposite lines
        // and ends 150 down.
        estorna(*gravada, numeradas ? std::optional<int>(numero) : std::nullopt, tx);
    }
    // The new pair carries the number even when the reversed one didn't. A later deletion then
    // finds numbered lines and removes just those, while the old pair and its reversal stay and
    // add up to zero.
    lanca(versao_delta(delta), numero, tx);
}

void Tfrmmov_extrato_financeiro_transferencia::btnalterarTransferenciaClick() {
    const int n = registro().numero();
    // Asks the database again, because the window's state only tells that the transfer existed
    // when it was loaded.
    if (registro().estado() != forms::RegistroJanelaMovimento::Estado::Gravado ||
        !transferencia_gravada(n)) {
        mostra_mensagem(kInexistente);
        focaCampo(QStringLiteral("edtconta_origem"));
        return;
    }
    btnalterarClick();
}

void Tfrmmov_extrato_financeiro_transferencia::btnexcluirClick() {
    if (!permite_excluir_tela) {
        return;
    }
    const int n = registro().numero();
    const bool gravado = registro().estado() == forms::RegistroJanelaMovimento::Estado::Gravado;
    // abre() reads the transfer afresh, and the tests before it keep a window without a stored
    // number from reaching that read. A transfer removed meanwhile is meant to end here too, with
    // the window cleared.
    if (!gravado || n < 1 || !registro().abre({db::Value(empresa_atual), db::Value(n)})) {
        mostra_mensagem(kInexistente);
        btnlimparClick();
        return;
    }
    mostraGravado();
    // This count only chooses the wording and whether the second question is asked;
    // aplicaCabecalho counts again under its locks, and that result decides what happens to the
    // lines.
    const bool numeradas = linhas_numeradas(n, nullptr) > 0;
    const QString efeito =
        numeradas
            ? QStringLiteral(
                  "A exclusão da transferência entre contas irá excluir também os lançamentos do "
                  "extrato financeiro.")
            : QStringLiteral(
                  "A exclusão da transferência entre contas irá estornar os lançamentos no extrato "
                  "financeiro.");
    if (!mostra_confirmacao(efeito +
                            QStringLiteral("\n\nDeseja realmente excluir esta transferência?"))) {
        return;
    }
    if (!numeradas && !mostra_confirmacao(kPerguntaEstorno)) {
        mostra_mensagem(kCancelada);
        return;
    }
    registro().bloqueia();
    registro().libera();
    cabecalho().deleteRecord();
    // The record deleted in the dataset reaches the database only with this call, which is what
    // leads to aplicaCabecalho with UpdateKind::Delete.
    registro().grava();
    btnlimparClick();
}

void registra_tela_transferencia() {
    registerScreen(kTelaTransferencia, kTituloTransferencia,
                   [](QWidget* pai) -> std::unique_ptr<QDialog> {
                       return std::make_unique<Tfrmmov_extrato_financeiro_transferencia>(pai);
                   });
}

}  // namespace zx::bancario
