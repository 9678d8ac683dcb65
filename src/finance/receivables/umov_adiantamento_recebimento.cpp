/*
 * Lets a user record, change or delete an advance received from a customer, and keeps the account
 * statement in step with it. Typed and looked-up codes meet the same checks before they reach the
 * header dataset, and valida stops an incomplete record. When the record is applied, a provider
 * hook turns its delta into statement lines: an insert posts, a delete reverses, and a change
 * reverses and then posts again. The lines are found later by the text of their reference, so its
 * wording ties posting and reversal together. Shared globals carry values in from the receivables
 * window and back from the lookups.
 */
#include "finance/receivables/umov_adiantamento_recebimento.h"

#include "app/registro_telas.h"
#include "finance/receivables/rotinas_receber.h"
#include "app/sessao.h"
#include "app/udm.h"
#include "common/arredondamento.h"
#include "common/historico.h"
#include "common/mensagens.h"
#include "common/origem_dados.h"
#include "common/privilegios.h"
#include "common/relogio.h"
#include "common/uglobal.h"
#include "forms/estado_consulta.h"
#include "platform/db/provider.h"
#include "platform/db/statement.h"
#include "platform/ui/abort.h"

#include <QApplication>
#include <QDate>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>

#include <algorithm>
#include <map>
#include <string_view>
#include <vector>

#include "sales/rotinas_venda.h"

namespace zx::receber {
namespace adiantamento_receber {

// Serves as the registry key, the declared screen name and the window's object name, so all three
// change together.
const QString kTelaAdiantamento = QStringLiteral("frmmov_adiantamento_recebimento");
const QString kTituloAdiantamento = QStringLiteral("Lançamento do Adiantamento de Recebimento.");
const QString kAberto = QStringLiteral("Aberto");
const QString kExecutado = QStringLiteral("Executado");
const QString kEstorno = QStringLiteral("ESTORNO ");
// The statement columns are 100 characters long: a long name or history is cut, not refused.
constexpr int kTamanhoTextoConta = 100;

// The left joins keep the advance readable even when its customer or one of its accounts has no
// matching row; the three joined texts are for display beside their codes.
const char* const kSqlAdiantamento = R"sql(SELECT A.*, CAST(P.NOME AS VARCHAR(80)) AS NOME_CLIENTE,
       CAST(CA.DESCRICAO AS VARCHAR(50)) AS DESCRICAO_CONTA_ADIANTAMENTO,
       CAST(CD.DESCRICAO AS VARCHAR(50)) AS DESCRICAO_CONTA_DEPOSITO
  FROM MOV_ADIANTAMENTO_RECEBIMENTO A
  LEFT JOIN CAD_PESSOA P ON P.CADASTRO = A.CLIENTE
  LEFT JOIN CAD_CONTA CA ON CA.EMPRESA = A.EMPRESA AND CA.CADASTRO = A.CONTA_ADIANTAMENTO
  LEFT JOIN CAD_CONTA CD ON CD.EMPRESA = A.EMPRESA AND CD.CADASTRO = A.CONTA_DEPOSITO
 WHERE A.EMPRESA = :EMPRESA AND A.NUMERO = :NUMERO)sql";

const char* const kSqlLancamento = R"sql(INSERT INTO CAD_IT_CONTA (EMPRESA, CONTA, SEQ, DATA, HISTORICO, REFERENCIA,
       DEBITO, CREDITO, SALDO)
VALUES (:EMPRESA, :CONTA, 0, :DATA, :HISTORICO, :REFERENCIA, :DEBITO, :CREDITO, 0))sql";

// What the advance's lines carry on each account, net: credit minus debit.
const char* const kSqlLancado = R"sql(SELECT CONTA, SUM(COALESCE(CREDITO, 0) - COALESCE(DEBITO, 0))
  FROM CAD_IT_CONTA
 WHERE EMPRESA = :EMPRESA AND REFERENCIA STARTING WITH :PREFIXO
 GROUP BY CONTA)sql";

// The advance as its lines name it; the customer's code closes the part that identifies it.
QString prefixo_referencia(int numero, int cliente) {
    // The fixed text around the numbers makes a prefix search exact: number 1 does not match
    // number 12, because " do cliente" must follow the 1, and customer 5 does not match 57,
    // because the parenthesis closes after the 5. Changing this wording would leave lines already
    // stored out of reach of estorna_lancado.
    return QStringLiteral("Adiantamento de Recebimento número %1 do cliente (%2)").arg(numero).arg(cliente);
}

// Answers an empty name when no person has the code; preencheDoRecebimento relies on that to tell
// a known customer from an unknown one.
QString nome_pessoa(int cliente, db::Transaction* tx) {
    db::Statement st(dm->Firebird, "SELECT NOME FROM CAD_PESSOA WHERE CADASTRO = :CADASTRO", tx);
    st.param("CADASTRO") = cliente;
    st.execute();
    const QString nome = st.next() ? st.field(0).asString() : QString();
    st.close();
    return nome;
}

// The advance's key values as one posting needs them.
struct AdiantamentoLancado {
    int numero = 0;
    int cliente = 0;
    int conta_adiantamento = 0;
    int conta_deposito = 0;
    // Stays an invalid date when the record has none.
    QDate emissao;
    // Held already rounded, so that lancaContas can compare an old and a new value with a plain
    // inequality.
    double valor = 0;
    QString historico;
};

// Reads one side of the delta: the new values for what is to be posted, the old ones for what must
// be reversed. A null value, date or history becomes zero, an invalid date or an empty text.
AdiantamentoLancado le_adiantamento(const db::DeltaRecord& d, bool novo) {
    const auto v = [&d, novo](const char* c) -> const db::Value& { return novo ? d.newValue(c) : d.oldValue(c); };
    AdiantamentoLancado a;
    a.numero = v("NUMERO").asInteger();
    a.cliente = v("CLIENTE").asInteger();
    a.conta_adiantamento = v("CONTA_ADIANTAMENTO").asInteger();
    a.conta_deposito = v("CONTA_DEPOSITO").asInteger();
    a.emissao = v("EMISSAO").isNull() ? QDate() : v("EMISSAO").asDate();
    a.valor = arredonda_valor(v("VALOR").isNull() ? 0.0 : v("VALOR").asDouble());
    a.historico = v("HISTORICO").isNull() ? QString() : v("HISTORICO").asString();
    return a;
}

// Writes a single statement line; callers give the amount as either debit or credit and pass 0 for
// the other.
void grava_lancamento_conta(const AdiantamentoLancado& a, int conta, double debito, double credito,
                            const QString& historico, db::Transaction* tx) {
    db::Statement st(dm->Firebird, kSqlLancamento, tx);
    st.param("EMPRESA") = empresa_atual;
    st.param("CONTA") = conta;
    st.param("DATA") = a.emissao;
    st.param("HISTORICO") = historico.left(kTamanhoTextoConta);
    // The cut can only shorten the name. The prefix has 49 fixed characters and at most 10 digits
    // for each of the two positive codes, 69 in all, so the part searched by estorna_lancado
    // always fits within the 100.
    st.param("REFERENCIA") =
        (prefixo_referencia(a.numero, a.cliente) + nome_pessoa(a.cliente, tx)).left(kTamanhoTextoConta);
    st.param("DEBITO") = arredonda_valor(debito);
    st.param("CREDITO") = arredonda_valor(credito);
    st.execute();
    st.close();
}

// The advance account is debited and, unless the money came as a cheque's excess (already in
// the deposit account through the cheque's payment), the deposit account credited.
void lanca_inclusao(const AdiantamentoLancado& a, bool adiantamento, bool deposito, db::Transaction* tx) {
    // The two flags choose the shape of the posting. With both set, an advance of 500.00 debits
    // 500.00 on the advance account and credits 500.00 on the deposit account; with the second one
    // off, just the debit is written.
    if (adiantamento) {
        grava_lancamento_conta(a, a.conta_adiantamento, a.valor, 0, a.historico, tx);
    }
    if (deposito) {
        grava_lancamento_conta(a, a.conta_deposito, 0, a.valor, a.historico, tx);
    }
}

struct Estornado {
    bool adiantamento = false;  // the advance account carried the advance's debit
    bool deposito = false;      // the deposit account carried its credit
};

// Takes back what the advance's lines left on each account (deposit account first), dated and
// named as the advance stood when it was posted: a deletion after a change or after a cheque's
// excess reverses exactly what was posted.
Estornado estorna_lancado(const AdiantamentoLancado& a, db::Transaction* tx) {
    // The balances are collected first and the reversing lines written after the query is closed,
    // so the query never runs over rows this method is adding.
    std::vector<std::pair<int, double>> saldos;
    Estornado e;
    {
        db::Statement st(dm->Firebird, kSqlLancado, tx);
        st.param("EMPRESA") = empresa_atual;
        // Reversing lines carry the same reference as the lines they undo, so the sums cover the
        // advance's whole past. An advance posted at 500.00 and then changed to 300.00 nets -500 +
        // 500 - 300 = -300 on the advance account, and a deletion takes back 300.00.
        st.param("PREFIXO") = prefixo_referencia(a.numero, a.cliente);
        st.execute();
        while (st.next()) {
            const int conta = st.field(0).asInteger();
            const double liquido = arredonda_valor(st.field(1).isNull() ? 0.0 : st.field(1).asDouble());
            // Known by what the account carries, not by its code alone: after a change an account
            // may hold the reversed lines of another role. One account for both carries nothing net.
            if (a.conta_adiantamento == a.conta_deposito) {
                // With one shared account, 500.00 debited and credited nets 0 and sets both flags.
                // If just the debit was posted the net is -500.00, so the deposit flag stays off.
                e.adiantamento = e.adiantamento || conta == a.conta_adiantamento;
                e.deposito = e.deposito || (conta == a.conta_deposito && liquido == 0);
            } else {
                // The sign tells the role: the debit leaves the advance account below zero and the
                // credit leaves the deposit account above it. An account already brought back to
                // zero sets neither flag.
                e.adiantamento = e.adiantamento || (conta == a.conta_adiantamento && liquido < 0);
                e.deposito = e.deposito || (conta == a.conta_deposito && liquido > 0);
            }
            saldos.emplace_back(conta, liquido);
        }
        st.close();
    }
    // Comparing the two tests with "greater than" puts the deposit account ahead of the others;
    // the stable sort leaves the rest in the order the query gave.
    std::stable_sort(saldos.begin(), saldos.end(), [&a](const auto& x, const auto& y) {
        return (x.first == a.conta_deposito) > (y.first == a.conta_deposito);
    });
    // The mark takes 8 characters, so a history longer than 92 loses its end when the line is cut
    // to 100.
    const QString historico = kEstorno + a.historico;
    for (const auto& [conta, liquido] : saldos) {
        // A net credit is undone by a debit and a net debit by a credit, always with a positive
        // amount: +500.00 gives a debit of 500.00, -500.00 a credit of 500.00. An account at zero
        // gets no line.
        if (liquido > 0) {
            grava_lancamento_conta(a, conta, liquido, 0, historico, tx);
        } else if (liquido < 0) {
            grava_lancamento_conta(a, conta, 0, -liquido, historico, tx);
        }
    }
    return e;
}

// The receivables window is open behind: the advance comes from one of its runs.
bool contas_receber_aberta() {
    // Qt lists hidden top-level widgets too, so the name alone would not prove that the window is
    // on screen.
    const auto janelas = QApplication::topLevelWidgets();
    return std::any_of(janelas.begin(), janelas.end(), [](const QWidget* w) {
        return w->isVisible() && w->objectName() == QLatin1String("frmmov_contas_receber");
    });
}

}  // namespace adiantamento_receber

using namespace adiantamento_receber;

// Runs while the base class is still to be constructed, so it must not depend on any member of the
// window.
forms::DeclaracaoJanelaMovimento Tfrmmov_adiantamento_recebimento::declara() {
    forms::DeclaracaoJanelaMovimento d;
    d.registro.tela = kTelaAdiantamento;
    d.registro.tabela = "MOV_ADIANTAMENTO_RECEBIMENTO";
    d.registro.sql_cabecalho = kSqlAdiantamento;
    d.registro.numero_gerador = true;
    d.registro.gerador = "MOV_ADIANTAMENTO_RECTO_001";
    d.titulo = kTituloAdiantamento;
    const ui::FormatoCampo data{{}, {}, QStringLiteral("##/##/####")};
    const ui::FormatoCampo valor{QStringLiteral(",0.00"), QStringLiteral("0.00"), {}};
    d.cabecalho = {
        ui::edit("edtemissao", QStringLiteral("Data Emissão"), "EMISSAO", 90).comFormato(data).obrigatorio(),
        ui::edit("edtcliente", QStringLiteral("Cliente"), "CLIENTE", 70).obrigatorio(),
        ui::edit("edtnome_cliente", QStringLiteral("Razão Social / Nome do Cliente"), "NOME_CLIENTE", 300),
        ui::edit("edtconta_adiantamento", QStringLiteral("Conta Adiantamento"), "CONTA_ADIANTAMENTO", 70).obrigatorio(),
        ui::edit("edtdescricao_conta_adiantamento", QStringLiteral("Descrição da Conta de Adiantamento"),
                 "DESCRICAO_CONTA_ADIANTAMENTO", 250),
        ui::edit("edtconta_deposito", QStringLiteral("Conta Depósito"), "CONTA_DEPOSITO", 70).obrigatorio(),
        ui::edit("edtdescricao_conta_deposito", QStringLiteral("Descrição da Conta de Depósito"),
                 "DESCRICAO_CONTA_DEPOSITO", 250),
        ui::edit("edthistorico", QStringLiteral("Histórico"), "HISTORICO", 400).maiusculas(),
        ui::edit("edtvalor", QStringLiteral("Valor"), "VALOR", 100).comFormato(valor).obrigatorio(),
    };
    d.item = QStringLiteral("Lançamento do Adiantamento do Recebimento");
    d.pergunta_inclusao = QStringLiteral(
        "O Sistema Detectou que o Adiantamento não foi Salvo.\n\nDesejas Realmente Sair da Tela e Desfazer a Inclusão ?");
    d.pergunta_alteracao = QStringLiteral(
        "O Sistema Detectou que os Dados do Adiantamento foram Alterados.\n\n"
        "Desejas Realmente Sair da Tela e Desfazer as Alterações ?");
    return d;
}

Tfrmmov_adiantamento_recebimento::Tfrmmov_adiantamento_recebimento(QWidget* pai)
    : forms::JanelaMovimento(declara(), pai) {
    setObjectName(kTelaAdiantamento);
    montaTela();
}

Tfrmmov_adiantamento_recebimento::~Tfrmmov_adiantamento_recebimento() = default;

void Tfrmmov_adiantamento_recebimento::montaTela() {
    // These texts follow from the codes beside them. Read-only and without focus, they can be
    // neither typed over nor reached with Tab.
    for (const char* nome : {"edtnome_cliente", "edtdescricao_conta_adiantamento", "edtdescricao_conta_deposito"}) {
        if (auto* e = qobject_cast<QLineEdit*>(campo(QString::fromLatin1(nome)))) {
            e->setReadOnly(true);
            e->setFocusPolicy(Qt::NoFocus);
        }
    }
    btnexcluir_ = botao("btnexcluir", QStringLiteral("Excluir"));
    layoutBotoes()->insertWidget(2, btnexcluir_);
    connect(btnexcluir_, &QPushButton::clicked, this, [this] { executa([this] { btnexcluirClick(); }); });

    // The focused control's name decides which lookup opens; consultaCodigo ignores names it does
    // not know.
    defineTecla(Qt::Key_F4, [this] {
        if (QWidget* f = focusWidget()) {
            consultaCodigo(f->objectName());
        }
    });
    defineTecla(Qt::Key_F3, [this] {
        QWidget* f = focusWidget();
        if (!f) {
            return;
        }
        const QString nome = f->objectName();
        QString tela;
        if (nome == QLatin1String("edtcliente")) {
            tela = QStringLiteral("frmcad_pessoa");
            // These globals are shared between screens, so they are reset before the person
            // registration opens. preencheDoRecebimento has taken its customer from them by then,
            // at the first show.
            cliente_selecionado = fornecedor_selecionado = 0;
            cadastra_fornecedor = altera_fornecedor = cadastra_transportadora = altera_transportadora = false;
        } else if (nome == QLatin1String("edtconta_adiantamento") || nome == QLatin1String("edtconta_deposito")) {
            tela = QStringLiteral("frmcad_conta");
        }
        if (!tela.isEmpty()) {
            abreTela(tela, this);
            // Runs after each screen opened from this window, here as in consultaCodigo and
            // situacaoFinanceiraAceita; a new call to abreTela needs it as well.
            restaura_tela(dm->Firebird, *this);
        }
    });
    liga_teclas_consulta_movimento(*this);

    // The handler already installed is kept and called first, since assigning the hook alone would
    // drop it. The field handlers are attached after it, at each opening of the dataset.
    cabecalho().afterOpen = [this, antes = cabecalho().afterOpen](db::ClientDataSet& ds) {
        if (antes) {
            antes(ds);
        }
        ligaCampos();
    };
    // The cast is to a reference, so a record of another kind throws std::bad_cast here instead of
    // leaving the window without its postings.
    db::Provider& p = dynamic_cast<forms::RegistroMovimento&>(registro()).provedorCabecalho();
    p.beforeUpdateRecord = [this, antes = p.beforeUpdateRecord](db::Provider& prov, db::DeltaRecord& delta,
                                                               db::UpdateKind tipo, bool& aplicado) {
        // The family numbers a new advance first; its lines carry that number.
        if (antes) {
            antes(prov, delta, tipo, aplicado);
        }
        // Must stay after the earlier handler: the reference of the lines is built from NUMERO,
        // and a line written before the number is given could not be found again for a reversal.
        lancaContas(delta, tipo);
    };
}

void Tfrmmov_adiantamento_recebimento::ligaCampos() {
    db::ClientDataSet& c = cabecalho();
    if (!c.active()) {
        return;
    }
    // The handler receives the typed text and decides itself what the field will hold: the code,
    // nothing, or what it held before.
    c.fieldByName("CLIENTE").onSetText = [this](db::Field&, const QString& t) { clienteDigitado(t); };
    c.fieldByName("CONTA_ADIANTAMENTO").onSetText = [this](db::Field&, const QString& t) {
        contaDigitada("CONTA_ADIANTAMENTO", "DESCRICAO_CONTA_ADIANTAMENTO", t);
    };
    c.fieldByName("CONTA_DEPOSITO").onSetText = [this](db::Field&, const QString& t) {
        contaDigitada("CONTA_DEPOSITO", "DESCRICAO_CONTA_DEPOSITO", t);
    };
}

void Tfrmmov_adiantamento_recebimento::showEvent(QShowEvent* e) {
    forms::JanelaMovimento::showEvent(e);
    // Taken again at every show, not just the first.
    btnexcluir_->setEnabled(permite_excluir_tela);
    // The window is filled once. Spontaneous show events come from the window system, for example
    // when a minimised window is restored, and must not overwrite what the user has typed.
    if (!preenchido_ && !e->spontaneous()) {
        preenchido_ = true;
        // Copied from the global at the first show, so the posting, the locked deposit account and
        // the closing after the save all follow the same answer even if the global changes later.
        porCheque_ = adiantamento_por_cheque;
        // An advance already saved is never overwritten with values from the receivables window.
        if (contas_receber_aberta() && registro().estado() != forms::RegistroJanelaMovimento::Estado::Gravado) {
            preencheDoRecebimento();
        }
    }
}

// A run of the receivables window hands over the customer, the value, the history and the
// account that holds the money; for a cheque's excess that account stays as given.
void Tfrmmov_adiantamento_recebimento::preencheDoRecebimento() {
    db::ClientDataSet& c = cabecalho();
    // A dataset that is merely browsing has to enter edit state before its fields can be set.
    if (c.state() == db::ClientDataSet::State::Browse) {
        c.edit();
    }
    c.fieldByName("HISTORICO").setValue(historico_adiantamento);
    c.fieldByName("VALOR").setValue(arredonda_valor(valor_adiantamento));
    // No customer handed over, or a code without a person, ends as an empty name and clears both
    // fields. A known customer is set directly, without passing through clienteDigitado.
    const QString nome = cliente_selecionado > 0 ? nome_pessoa(cliente_selecionado, nullptr) : QString();
    if (!nome.isEmpty()) {
        c.fieldByName("CLIENTE").setValue(cliente_selecionado);
        c.fieldByName("NOME_CLIENTE").setValue(nome);
    } else {
        c.fieldByName("CLIENTE").clear();
        c.fieldByName("NOME_CLIENTE").clear();
    }
    // Goes through the typed-code path, which confirms that the account belongs to the current
    // company and fills its description; an unknown code leaves both fields empty.
    contaDigitada("CONTA_DEPOSITO", "DESCRICAO_CONTA_DEPOSITO", QString::number(conta_selecionada));
    // The excess already lies in this account, so the user may not choose another; consultaCodigo
    // refuses the F4 lookup for the same case.
    for (const char* nome_campo : {"edtconta_deposito", "edtdescricao_conta_deposito"}) {
        if (QWidget* w = campo(QString::fromLatin1(nome_campo))) {
            w->setEnabled(!porCheque_);
        }
    }
    focaCampo(QStringLiteral("edtemissao"));
}

void Tfrmmov_adiantamento_recebimento::novoRegistro() {
    db::ClientDataSet& c = cabecalho();
    // A new advance is open until lancaContas posts its lines and marks it as executed in the same
    // update.
    c.fieldByName("STATUS").setValue(kAberto);
    c.fieldByName("EMISSAO").setValue(relogio().date());
}

// A typed customer is taken only when the person is a customer and, with the company's
// switch, the financial situation window answers "ok"; its refusal leaves the field as it was.
void Tfrmmov_adiantamento_recebimento::clienteDigitado(const QString& texto) {
    db::ClientDataSet& c = cabecalho();
    const auto limpa = [&c] {
        c.fieldByName("CLIENTE").clear();
        c.fieldByName("NOME_CLIENTE").clear();
    };
    // The leading zero turns blank text into 0 and does not alter a number: "12" is read as "012",
    // still 12 in base ten. Letters, a minus sign or a number too large for an int also give 0.
    const int codigo = (QStringLiteral("0") + texto.trimmed()).toInt();
    db::Statement st(dm->Firebird, "SELECT NOME, TIPO_CLIENTE FROM CAD_PESSOA WHERE CADASTRO = :CODIGO");
    st.param("CODIGO") = codigo;
    st.execute();
    const bool achou = st.next();
    const QString nome = achou ? st.field(0).asString() : QString();
    // Trimmed because a fixed-width column may come padded with blanks.
    const bool cliente = achou && st.field(1).asString().trimmed() == QLatin1String("2");
    // Name and type are copied out beforehand, so no query stays open while a message or the
    // situation window waits for the user.
    st.close();
    if (!achou) {
        limpa();
        return;
    }
    if (!cliente) {
        limpa();
        mostra_mensagem(nome + QStringLiteral(" não está configurado como Cliente. Verifique..."));
        return;
    }
    // Asked last, so the window never opens for an unknown code or for a person who is not a
    // customer.
    if (!situacaoFinanceiraAceita(codigo)) {
        return;
    }
    c.fieldByName("CLIENTE").setValue(codigo);
    c.fieldByName("NOME_CLIENTE").setValue(nome);
}

bool Tfrmmov_adiantamento_recebimento::situacaoFinanceiraAceita(int cliente) {
    // With the company's switch off, the customer is accepted without opening any window.
    if (!verifica_parametro_empresa(QStringLiteral("CONSULTA_HISTORICO_CLIENTE"))) {
        return true;
    }
    // Checked as a sale with store credit and cheques, as the other receivables windows do.
    const bool liberado = situacao_financeira_liberada(cliente, this);
    // The answer is kept in a local first, so the restore runs whether the customer was accepted
    // or refused.
    restaura_tela(dm->Firebird, *this);
    return liberado;
}

void Tfrmmov_adiantamento_recebimento::contaDigitada(const char* coluna, const char* descricao, const QString& texto) {
    db::ClientDataSet& c = cabecalho();
    const int codigo = (QStringLiteral("0") + texto.trimmed()).toInt();
    db::Statement st(dm->Firebird, "SELECT DESCRICAO FROM CAD_CONTA WHERE EMPRESA = :EMPRESA AND CADASTRO = :CODIGO");
    // The same code may exist in several companies; just the current one's account counts.
    st.param("EMPRESA") = empresa_atual;
    st.param("CODIGO") = codigo;
    st.execute();
    if (st.next()) {
        c.fieldByName(coluna).setValue(codigo);
        c.fieldByName(descricao).setValue(st.field(0).asString());
    } else {
        // Code and description are cleared together, so a description never stands beside a code
        // it does not belong to. No message is shown here; valida reports the missing account at
        // save time.
        c.fieldByName(coluna).clear();
        c.fieldByName(descricao).clear();
    }
    st.close();
}

void Tfrmmov_adiantamento_recebimento::valida() {
    db::ClientDataSet& c = cabecalho();
    // Leaves by exception after the message has been shown, so the first failing field ends the
    // check and receives the focus.
    const auto para = [this](const char* controle) {
        focaCampo(QString::fromLatin1(controle));
        throw Abort();
    };
    // Null, zero and negative codes all become empty text, so the "not informed" check catches a 0
    // as it does a blank.
    const auto codigo = [&c](const char* coluna) {
        const db::Field& f = c.fieldByName(coluna);
        return f.isNull() || f.asInteger() < 1 ? QString() : f.asString();
    };
    const QDate emissao = c.fieldByName("EMISSAO").isNull() ? QDate() : c.fieldByName("EMISSAO").asDate();
    if (!emissao.isValid()) {
        mostra_mensagem(QStringLiteral("Data da Emissão não Informado ou Inválido. Verifique..."));
        para("edtemissao");
    }
    if (verifica_campo_nao_informado(codigo("CLIENTE"), QStringLiteral("Cliente"))) {
        para("edtcliente");
    }
    if (verifica_campo_nao_informado(codigo("CONTA_ADIANTAMENTO"), QStringLiteral("Conta Adiantamento"))) {
        para("edtconta_adiantamento");
    }
    // The database holds no advance without its deposit account, whoever opened the window.
    if (verifica_campo_nao_informado(codigo("CONTA_DEPOSITO"), QStringLiteral("Conta Depósito"))) {
        para("edtconta_deposito");
    }
    // A null amount is checked as 0.
    if (verifica_valor_nao_informado(QStringLiteral("Valor do Adiantamento de Recebimento"),
                                     c.fieldByName("VALOR").isNull() ? 0.0 : c.fieldByName("VALOR").asFloat())) {
        para("edtvalor");
    }
}

void Tfrmmov_adiantamento_recebimento::lancaContas(db::DeltaRecord& delta, db::UpdateKind tipo) {
    db::Transaction* tx = &dm->Firebird.defaultTransaction();
    if (tipo == db::UpdateKind::Insert) {
        // The deposit side is skipped when the window was opened for a cheque's excess.
        lanca_inclusao(le_adiantamento(delta, true), true, !porCheque_, tx);
        // Written into the delta, so the status is stored with the record itself and needs no
        // second update.
        delta.setNewValue("STATUS", kExecutado);
        return;
    }
    // Lines must be looked up with the old values: if the customer changed from 5 to 8, those in
    // the statement still say (5).
    const AdiantamentoLancado antigo = le_adiantamento(delta, false);
    if (tipo == db::UpdateKind::Delete) {
        estorna_lancado(antigo, tx);
        return;
    }
    const AdiantamentoLancado novo = le_adiantamento(delta, true);
    // The history is not compared, so changing it alone posts nothing and the existing lines keep
    // their text.
    const bool mudou = novo.valor != antigo.valor || novo.cliente != antigo.cliente ||
                       novo.conta_adiantamento != antigo.conta_adiantamento ||
                       novo.conta_deposito != antigo.conta_deposito || novo.emissao != antigo.emissao;
    if (!mudou) {
        return;
    }
    // The new lines take the shape of the old ones: a cheque's excess stays off the deposit account.
    const Estornado e = estorna_lancado(antigo, tx);
    // Must follow the reversal. With the same customer the new lines share the old reference, so
    // posting 300.00 before reversing 500.00 would make the reversal find a net of -800.00 on the
    // advance account.
    lanca_inclusao(novo, e.adiantamento, e.deposito, tx);
}

void Tfrmmov_adiantamento_recebimento::aposGravar() {
    if (porCheque_) {
        // Queued, so the dialog closes from the event loop after the current save handling has
        // returned, not in the middle of it.
        QMetaObject::invokeMethod(this, &QDialog::accept, Qt::QueuedConnection);
    }
}

void Tfrmmov_adiantamento_recebimento::btnexcluirClick() {
    const int n = registro().numero();
    const bool gravado = registro().estado() == forms::RegistroJanelaMovimento::Estado::Gravado;
    // The tests run left to right, so the record is read again only for a saved advance with a
    // valid number. That fresh reading is what gets shown and deleted; if it fails, the user is
    // warned and the window is cleared.
    if (n < 1 || !gravado || !registro().abre({db::Value(empresa_atual), db::Value(n)})) {
        mostra_aviso_exclusao_invalida(QStringLiteral("Lançamento da adiantamento_recebimento"));
        btnlimparClick();
        return;
    }
    mostraGravado();
    const QString nome = cabecalho().fieldByName("NOME_CLIENTE").asString();
    mostra_mensagem(QStringLiteral("Excluíndo o Adiantamento de Recebimento do Cliente ") + nome +
                    QStringLiteral("\ro Sistema irá Estornar o valor do Adiantamento das Contas de Adiantamento e de "
                                   "Depósito."));
    // No line is reversed here: the deletion reaches lancaContas as a Delete, which reverses what
    // the statement holds.
    exclui_gravado(QStringLiteral("Desejas Realmente Excluir o Adiantamento de Recebimento de"), "NOME_CLIENTE",
                   QStringLiteral("Lançamento da adiantamento_recebimento"));
}

// The lookups act only on an advance being typed by a user who may save; the chosen code goes
// through the same rules as a typed one.
void Tfrmmov_adiantamento_recebimento::consultaCodigo(const QString& controle) {
    const bool cliente = controle == QLatin1String("edtcliente");
    const bool adiantamento = controle == QLatin1String("edtconta_adiantamento");
    const bool deposito = controle == QLatin1String("edtconta_deposito") && !porCheque_;
    if ((!cliente && !adiantamento && !deposito) || !emEdicao() || !permite_gravar_tela) {
        return;
    }
    // Cleared first, so that closing the lookup without a choice is not taken for the code chosen
    // in an earlier one.
    codigo_retorno = 0;
    filtro_relatorio.clear();
    if (cliente) {
        texto_retorno = cabecalho().fieldByName("NOME_CLIENTE").asString();
        origem_dados = QStringLiteral("Servidor");
        // The person lookup is shared by several roles, so every role flag is set here and none is
        // left over from another caller.
        consulta_clientes = true;
        consulta_fornecedores = consulta_vendedores = consulta_funcionarios = consulta_transportadoras =
            consulta_convenios = false;
    } else {
        texto_retorno.clear();
    }
    abreTela(cliente ? QStringLiteral("frmcons_pessoa") : QStringLiteral("frmcons_conta"), this);
    restaura_tela(dm->Firebird, *this);
    if (codigo_retorno < 1) {
        return;
    }
    db::ClientDataSet& c = cabecalho();
    // Entered only once a code was chosen, so a cancelled lookup does not put the record into
    // edit.
    if (c.state() == db::ClientDataSet::State::Browse) {
        c.edit();
    }
    const QString codigo = QString::number(codigo_retorno);
    if (cliente) {
        clienteDigitado(codigo);
    } else if (adiantamento) {
        contaDigitada("CONTA_ADIANTAMENTO", "DESCRICAO_CONTA_ADIANTAMENTO", codigo);
    } else {
        contaDigitada("CONTA_DEPOSITO", "DESCRICAO_CONTA_DEPOSITO", codigo);
    }
    focaCampo(controle);
}

void registra_tela_adiantamento_recebimento() {
    // The registry receives a factory, so a new window, with its first-show state unset, is built
    // each time the factory runs.
    registerScreen(kTelaAdiantamento, kTituloAdiantamento, [](QWidget* pai) -> std::unique_ptr<QDialog> {
        return std::make_unique<Tfrmmov_adiantamento_recebimento>(pai);
    });
}

}  // namespace zx::receber
