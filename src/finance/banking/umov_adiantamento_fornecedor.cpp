/*
 * Records advances paid to suppliers and keeps the two account statements in step with them. The
 * window edits one advance through the shared movement window, which supplies the record, the
 * buttons and the saving. Saving or deleting passes through a handler hooked on the header's
 * provider, which compares stored and new values and writes debit and credit lines in the same
 * transaction. Stored lines are not edited: a change is posted as a reversal followed by a new
 * pair. Validation runs on the header dataset, and the code lookups fill that same dataset with
 * names and descriptions.
 */
#include "finance/banking/umov_adiantamento_fornecedor.h"

#include "app/registro_telas.h"
#include "app/sessao.h"
#include "app/udm.h"
#include "common/arredondamento.h"
#include "common/mensagens.h"
#include "common/privilegios.h"
#include "common/relogio.h"
#include "common/uglobal.h"
#include "finance/receivables/rotinas_receber.h"
#include "forms/codigos_cabecalho.h"
#include "platform/db/provider.h"
#include "platform/db/statement.h"
#include "platform/ui/abort.h"

#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

#include <utility>
#include <vector>

namespace zx::bancario {
namespace adiantamento_fornecedor {

const QString kTelaAdiantamentoFornecedor = QStringLiteral("frmmov_adiantamento_fornecedor");
const QString kTituloAdiantamentoFornecedor =
    QStringLiteral("Lançamento do Adiantamento ao Fornecedor");
// Written on saving and compared on the next save or deletion to know whether there are lines to
// reverse. With another word here, advances already stored would no longer be recognised as
// posted.
const QString kExecutado = QStringLiteral("Executado");
// The statement's texts are 100 characters long: a long name or history is cut, never refused.
constexpr int kTamanhoTexto = 100;

// The person is found by code alone, while both accounts also need the company. The three
// descriptions carry the names that the lookups fill in, so an opened advance and a freshly typed
// code show in the same boxes.
const char* const kSqlAdiantamento =
    R"sql(SELECT A.*, CAST(P.NOME AS VARCHAR(80)) AS NOME_FORNECEDOR,
       CAST(CA.DESCRICAO AS VARCHAR(50)) AS DESCRICAO_CONTA_ADIANTAMENTO,
       CAST(CD.DESCRICAO AS VARCHAR(50)) AS DESCRICAO_CONTA_DEPOSITO
  FROM MOV_ADIANTAMENTO_FORNECEDOR A
  LEFT JOIN CAD_PESSOA P ON P.CADASTRO = A.FORNECEDOR
  LEFT JOIN CAD_CONTA CA ON CA.EMPRESA = A.EMPRESA AND CA.CADASTRO = A.CONTA_ADIANTAMENTO
  LEFT JOIN CAD_CONTA CD ON CD.EMPRESA = A.EMPRESA AND CD.CADASTRO = A.CONTA_DEPOSITO
 WHERE A.EMPRESA = :EMPRESA AND A.NUMERO = :NUMERO)sql";

// SEQ and SALDO are the statement's own triggers' to give.
const char* const kSqlLinha =
    R"sql(INSERT INTO CAD_IT_CONTA (EMPRESA, CONTA, SEQ, DATA, HISTORICO, REFERENCIA,
       DEBITO, CREDITO, SALDO)
VALUES (:EMPRESA, :CONTA, 0, :DATA, :HISTORICO, :REFERENCIA, :DEBITO, :CREDITO, 0))sql";

const char* const kSqlNome = R"sql(SELECT NOME FROM CAD_PESSOA WHERE CADASTRO = :CADASTRO)sql";

// One posting of an advance: its value leaves `sai` (a debit line) and enters `entra` (a credit
// line), both dated the advance's issue date and named after it.
struct ParExtrato {
    int numero = 0;
    int fornecedor = 0;
    int sai = 0;
    int entra = 0;
    QDate data;
    double valor = 0;
    QString historico;
};

// The advance as the delta holds it, stored (`gravado`) or as it is being written.
ParExtrato par_do_adiantamento(const db::DeltaRecord& d, bool gravado) {
    // One reader serves both sides of an edit: the old values say what to reverse, the new ones
    // what to post.
    const auto v = [&d, gravado](const char* c) -> const db::Value& {
        return gravado ? d.oldValue(c) : d.newValue(c);
    };
    const auto inteiro = [&v](const char* c) { return v(c).isNull() ? 0 : v(c).asInteger(); };
    ParExtrato p;
    p.numero = inteiro("NUMERO");
    p.fornecedor = inteiro("FORNECEDOR");
    p.sai = inteiro("CONTA_DEPOSITO");
    p.entra = inteiro("CONTA_ADIANTAMENTO");
    p.data = v("EMISSAO").isNull() ? QDate() : v("EMISSAO").asDate();
    // Both sides of an edit get the same rounding, so the exact comparison in muda_lancamento does
    // not see a difference that rounding removes. The statement lines receive this rounded value
    // too.
    p.valor = arredonda_valor(v("VALOR").isNull() ? 0.0 : v("VALOR").asDouble());
    p.historico = v("HISTORICO").isNull() ? QString() : v("HISTORICO").asString();
    return p;
}

// The reversal runs the stored posting the other way round.
ParExtrato estorno(ParExtrato p) {
    // The parameter is a copy, so the caller's posting stays as it was. If 500 left account 10 for
    // account 20, the reversal takes 500 out of 20 and returns it to 10, under the same date.
    std::swap(p.sai, p.entra);
    // The word goes in front so that cutting the text at its maximum length takes the end of the
    // history and not the mark of the reversal.
    p.historico = QStringLiteral("ESTORNO ") + p.historico;
    return p;
}

// What the statement lines carry of an advance; a change of anything else posts nothing.
bool muda_lancamento(const ParExtrato& a, const ParExtrato& b) {
    // The history is not compared: editing that text alone leaves the posted lines as they are.
    return a.fornecedor != b.fornecedor || a.sai != b.sai || a.entra != b.entra ||
           a.data != b.data || a.valor != b.valor;
}

// Takes the save's transaction for both the name lookup and the inserts, so a failure in either
// line can be undone with the rest of the save.
void lanca_par(const ParExtrato& p, db::Transaction* tx) {
    QString nome;
    {
        db::Statement st(dm->Firebird, kSqlNome, tx);
        st.param("CADASTRO") = p.fornecedor;
        st.execute();
        // A supplier not found, or one without a name, leaves the name empty; the reference still
        // carries the advance's number and the supplier's code.
        if (st.next() && !st.field(0).isNull()) {
            nome = st.field(0).asString();
        }
        st.close();
    }
    // The name is substituted last, so a "%1" inside it is not taken for a place to fill. The cut
    // comes after the substitutions and therefore shortens the finished text from its end.
    const QString referencia =
        QStringLiteral("Adiantamento a Fornecedor número %1 do cliente (%2)%3")
            .arg(p.numero)
            .arg(p.fornecedor)
            .arg(nome)
            .left(kTamanhoTexto);
    db::Statement st(dm->Firebird, kSqlLinha, tx);
    // One statement, run twice with new parameters. For a value of 500 the first pass writes debit
    // 500 and credit 0 on the account it leaves, the second debit 0 and credit 500 on the one it
    // enters. The test on the debit tells the passes apart, so it counts on a value above zero.
    for (const auto& [conta, debito] : {std::pair{p.sai, p.valor}, std::pair{p.entra, 0.0}}) {
        st.param("EMPRESA") = empresa_atual;
        st.param("CONTA") = conta;
        st.param("DATA") = p.data;
        st.param("HISTORICO") = p.historico.left(kTamanhoTexto);
        st.param("REFERENCIA") = referencia;
        st.param("DEBITO") = debito;
        st.param("CREDITO") = debito > 0 ? 0.0 : p.valor;
        st.execute();
    }
    st.close();
}

// The supplier (suppliers only when typed), the advance account and the deposit account; the
// lookups offer advance accounts for the first and every other account for the second.
std::vector<forms::MembroCodigo> membros_adiantamento() {
    using forms::MembroCodigo;
    MembroCodigo fornecedor = MembroCodigo::de(
        "fornecedor", "FORNECEDOR",
        "SELECT CADASTRO, NOME, TIPO_FORNECEDOR FROM CAD_PESSOA WHERE CADASTRO = :CADASTRO");
    fornecedor.semente = "NOME_FORNECEDOR";
    fornecedor.consulta = "frmcons_pessoa";
    fornecedor.cadastro = "frmcad_pessoa";
    // Pairs a header column with the lookup's column that fills it.
    fornecedor.preenche = {{"NOME_FORNECEDOR", "NOME"}};
    fornecedor.papeis = forms::Fornecedores;
    fornecedor.teste = [](const forms::LinhaCodigo& l, bool digitado, db::ClientDataSet&) {
        return forms::teste_papel(l, digitado, "TIPO_FORNECEDOR", nullptr,
                                  " não está configurado como Fornecedor. Verifique...");
    };
    const auto conta = [](const char* nome, const char* campo, const char* descricao,
                          const char* filtro) {
        // The query finds an account by company and code; the account type enters only through the
        // filter set below.
        MembroCodigo m = MembroCodigo::de(nome, campo,
                                          "SELECT CADASTRO, DESCRICAO FROM CAD_CONTA WHERE EMPRESA "
                                          "= :EMPRESA AND CADASTRO = :CADASTRO");
        m.semente = descricao;
        m.consulta = "frmcons_conta";
        m.cadastro = "frmcad_conta";
        m.preenche = {{descricao, "DESCRICAO"}};
        m.filtro = filtro;
        return m;
    };
    return {fornecedor,
            conta("conta_adiantamento", "CONTA_ADIANTAMENTO", "DESCRICAO_CONTA_ADIANTAMENTO",
                  "  AND TIPO_CONTA = 'Adiantamento' "),
            conta("conta_deposito", "CONTA_DEPOSITO", "DESCRICAO_CONTA_DEPOSITO",
                  "  AND TIPO_CONTA <> 'Adiantamento' ")};
}

const std::vector<forms::MembroCodigo>& referencias_adiantamento() {
    // Built on the first call and kept until the program ends, so all the windows share one list
    // and the reference stays valid.
    static const std::vector<forms::MembroCodigo> lista = membros_adiantamento();
    return lista;
}

// F3 in the supplier opens the person registration for a new supplier.
class CodigosAdiantamento : public forms::CodigosCabecalho {
public:
    using forms::CodigosCabecalho::CodigosCabecalho;

protected:
    void antesCadastro(const forms::MembroCodigo& m) override {
        // Only the person registration raises the flags; opening the account registration from the
        // other two codes leaves them alone. The wrapping makes this a comparison of text and not
        // of addresses.
        if (QLatin1String(m.cadastro) == QLatin1String("frmcad_pessoa")) {
            cadastra_fornecedor = altera_fornecedor = true;
        }
    }
};

}  // namespace adiantamento_fornecedor

using namespace adiantamento_fornecedor;

// The constructor calls this to feed its base class, before the window exists, so nothing here may
// use the window's own state.
forms::DeclaracaoJanelaMovimento Tfrmmov_adiantamento_fornecedor::declara() {
    forms::DeclaracaoJanelaMovimento d;
    d.registro.tela = kTelaAdiantamentoFornecedor;
    d.registro.tabela = "MOV_ADIANTAMENTO_FORNECEDOR";
    d.registro.sql_cabecalho = kSqlAdiantamento;
    // One generator numbers the advances of every company.
    d.registro.numero_gerador = true;
    d.registro.gerador = "MOV_ADIANTAMENTO_FORNEC_001";
    d.titulo = kTituloAdiantamentoFornecedor;
    d.item = QStringLiteral("Lançamento do Adiantamento a Fornecedor");
    d.pergunta_inclusao = QStringLiteral(
        "O Sistema Detectou que o Adiantamento não foi Salvo.\n\nDesejas Realmente Sair da Tela e "
        "Desfazer a Inclusão ?");
    d.pergunta_alteracao = QStringLiteral(
        "O Sistema Detectou que os Dados do Adiantamento foram Alterados.\n\n"
        "Desejas Realmente Sair da Tela e Desfazer as Alterações ?");
    return d;
}

Tfrmmov_adiantamento_fornecedor::Tfrmmov_adiantamento_fornecedor(QWidget* pai)
    : forms::JanelaMovimento(declara(), pai) {
    carrega_dados_sessao();
    montaTela();
    ligaLancamentos();
}

Tfrmmov_adiantamento_fornecedor::~Tfrmmov_adiantamento_fornecedor() = default;

void Tfrmmov_adiantamento_fornecedor::montaTela() {
    const ui::FormatoCampo data{{}, {}, QStringLiteral("##/##/####")};
    const ui::FormatoCampo valor{QStringLiteral("0.00"), {}, {}};
    auto* campos = new QVBoxLayout;
    campos->setSpacing(2);
    adicionaLinha(campos, {{ui::edit("edtemissao", QStringLiteral("Data Emissão"), "EMISSAO", 90)
                                .comFormato(data)
                                .obrigatorio()},
                           {}});
    adicionaLinha(
        campos,
        {{ui::edit("edtfornecedor", QStringLiteral("Fornecedor"), "FORNECEDOR", 70).obrigatorio(),
          ui::edit("edtnome_fornecedor", QStringLiteral("Razão Social / Nome do Fornecedor"),
                   "NOME_FORNECEDOR", 320)},
         {QStringLiteral("edtfornecedor")}});
    adicionaLinha(campos, {{ui::edit("edtconta_adiantamento", QStringLiteral("Conta Adiantamento"),
                                     "CONTA_ADIANTAMENTO", 70)
                                .obrigatorio(),
                            ui::edit("edtdescricao_conta_adiantamento",
                                     QStringLiteral("Descrição conta Adiantamento"),
                                     "DESCRICAO_CONTA_ADIANTAMENTO", 280)},
                           {QStringLiteral("edtconta_adiantamento")}});
    adicionaLinha(
        campos,
        {{ui::edit("edtconta_deposito", QStringLiteral("Conta Depósito"), "CONTA_DEPOSITO", 70)
              .obrigatorio(),
          ui::edit("edtdescricao_conta_deposito", QStringLiteral("Descrição conta Depósito"),
                   "DESCRICAO_CONTA_DEPOSITO", 280)},
         {QStringLiteral("edtconta_deposito")}});
    adicionaLinha(
        campos,
        {{ui::edit("edthistorico", QStringLiteral("Histórico"), "HISTORICO", 420).maiusculas()},
         {}});
    adicionaLinha(campos, {{ui::edit("edtvalor", QStringLiteral("Valor"), "VALOR", 100)
                                .comFormato(valor)
                                .obrigatorio()},
                           {}});
    // Below the number line and above the buttons.
    layoutJanela()->insertLayout(2, campos);

    // These texts belong to the codes beside them. Read-only and out of the tab order, they cannot
    // be typed into and drift from the code.
    for (const char* nome :
         {"edtnome_fornecedor", "edtdescricao_conta_adiantamento", "edtdescricao_conta_deposito"}) {
        if (auto* e = qobject_cast<QLineEdit*>(campo(QString::fromLatin1(nome)))) {
            e->setReadOnly(true);
            e->setFocusPolicy(Qt::NoFocus);
        }
    }
    btnexcluir_ = botao("btnexcluir", QStringLiteral("Excluir"));
    layoutBotoes()->insertWidget(2, btnexcluir_);
    connect(btnexcluir_, &QPushButton::clicked, this,
            [this] { executa([this] { btnexcluirClick(); }); });

    // The condition is passed as a function so that the editing state and the permission are read
    // when asked for, not frozen while the window is being built.
    codigos_ = new CodigosAdiantamento(
        this, cabecalho(), [this] { return emEdicao() && permite_gravar_tela; },
        kTelaAdiantamentoFornecedor);
    codigos_->instala(referencias_adiantamento());
    liga_teclas_consulta_movimento(*this);
}

// The statement lines go inside the save's transaction, once the family has numbered a new
// advance and written its audit row: lines and advance are stored together or not at all, and
// the lines name the number the advance is stored under.
void Tfrmmov_adiantamento_fornecedor::ligaLancamentos() {
    // The cast is to a reference, so a record of any other kind throws std::bad_cast here instead
    // of leaving the advance without its postings.
    db::Provider& p = dynamic_cast<forms::RegistroMovimento&>(registro()).provedorCabecalho();
    // The capture copies the handler already installed before the assignment replaces it, which
    // lets the new one call it. Run this once per window: a second call would wrap the first and
    // post each line twice.
    p.beforeUpdateRecord = [antes = p.beforeUpdateRecord](db::Provider& prov,
                                                          db::DeltaRecord& delta,
                                                          db::UpdateKind tipo, bool& aplicado) {
        const bool inclusao = tipo == db::UpdateKind::Insert;
        // An insertion has no stored row to look at, so it never counts as posted and has nothing
        // to reverse.
        const bool postado = !inclusao && !delta.oldValue("STATUS").isNull() &&
                             delta.oldValue("STATUS").asString() == kExecutado;
        // An insertion always posts. A modification posts if the stored advance was not yet
        // posted, or if something the comparison looks at has changed. A deletion leaves this
        // false and can only reverse.
        bool lanca = inclusao;
        if (tipo == db::UpdateKind::Modify) {
            lanca = !postado || muda_lancamento(par_do_adiantamento(delta, true),
                                                par_do_adiantamento(delta, false));
        }
        if (lanca) {
            // Set before the earlier handler runs and the row is written, so the advance is stored
            // as posted and a later change knows there are lines to reverse.
            delta.setNewValue("STATUS", kExecutado);
        }
        if (antes) {
            antes(prov, delta, tipo, aplicado);
        }
        db::Transaction* tx = &dm->Firebird.defaultTransaction();
        // The reversal uses the old values and comes before the new pair. Changing 500 to 300,
        // from account 10 to account 20, writes debit 500 on 20, credit 500 on 10, debit 300 on 10
        // and credit 300 on 20. Account 10 ends 300 down and account 20 ends 300 up, counting the
        // original pair.
        if (postado && (tipo == db::UpdateKind::Delete || lanca)) {
            lanca_par(estorno(par_do_adiantamento(delta, true)), tx);
        }
        if (lanca) {
            lanca_par(par_do_adiantamento(delta, false), tx);
        }
    };
}

void Tfrmmov_adiantamento_fornecedor::showEvent(QShowEvent* e) {
    forms::JanelaMovimento::showEvent(e);
    // Applied after the base class has handled the event, and again on each showing, so the button
    // follows the current permission.
    btnexcluir_->setEnabled(permite_excluir_tela);
}

QWidget* Tfrmmov_adiantamento_fornecedor::primeiroCampo() const {
    // registro() is not callable on a const window, hence the cast; only its state is read. A
    // stored advance starts at the supplier, a new one at the issue date.
    const bool alterando =
        const_cast<Tfrmmov_adiantamento_fornecedor*>(this)->registro().estado() ==
        forms::RegistroJanelaMovimento::Estado::Gravado;
    return campo(alterando ? QStringLiteral("edtfornecedor") : QStringLiteral("edtemissao"));
}

void Tfrmmov_adiantamento_fornecedor::novoRegistro() {
    db::ClientDataSet& c = cabecalho();
    // A new advance starts with a status other than the posted one; saving it changes that. The
    // zero value set below counts as not informed until one is typed.
    c.fieldByName("STATUS").setValue(QStringLiteral("Aberto"));
    c.fieldByName("EMISSAO").setValue(relogio().date());
    c.fieldByName("VALOR").setValue(0.0);
}

void Tfrmmov_adiantamento_fornecedor::valida() {
    db::ClientDataSet& c = cabecalho();
    // Ends the validation at the first problem, with the focus on its field. It shows no text
    // itself, so the message must come before the call.
    const auto recusa = [this](const char* controle) {
        focaCampo(QString::fromLatin1(controle));
        throw Abort();
    };
    // The null test comes first, so asDate is asked only of a field that holds something.
    if (c.fieldByName("EMISSAO").isNull() || !c.fieldByName("EMISSAO").asDate().isValid()) {
        mostra_mensagem(QStringLiteral("Data da Emissão não Informado ou Inválido. Verifique..."));
        recusa("edtemissao");
    }
    struct Exigido {
        const char* coluna;
        const char* rotulo;
        const char* controle;
    };
    static const Exigido kExigidos[] = {
        {"FORNECEDOR", "Fornecedor", "edtfornecedor"},
        {"CONTA_ADIANTAMENTO", "Conta Adiantamento", "edtconta_adiantamento"},
        {"CONTA_DEPOSITO", "Conta Depósito", "edtconta_deposito"},
    };
    for (const Exigido& e : kExigidos) {
        const db::Field& f = c.fieldByName(e.coluna);
        // A code that is null or below 1 is passed as empty text, so 0 counts as not informed
        // while 15 goes on as "15".
        const QString codigo = f.isNull() || f.asInteger() < 1 ? QString() : f.asString();
        if (verifica_campo_nao_informado(codigo, QString::fromUtf8(e.rotulo))) {
            recusa(e.controle);
        }
    }
    // A value that rounds to nothing posts nothing: it is no value.
    const db::Field& v = c.fieldByName("VALOR");
    if (verifica_valor_nao_informado(QStringLiteral("Valor do Adiantamento de Recebimento"),
                                     v.isNull() ? 0.0 : arredonda_valor(v.asFloat()))) {
        recusa("edtvalor");
    }
}

void Tfrmmov_adiantamento_fornecedor::btnexcluirClick() {
    const QString item = QStringLiteral("Lançamento da adiantamento_fornecedor");
    const int n = registro().numero();
    // The tests run in this order, so the advance is read again only when it has a number and is
    // stored. A failure in any of them, such as a row that can no longer be opened, shows the
    // warning and clears the window.
    if (n < 1 || registro().estado() != forms::RegistroJanelaMovimento::Estado::Gravado ||
        !registro().abre({db::Value(empresa_atual), db::Value(n)})) {
        mostra_aviso_exclusao_invalida(item);
        btnlimparClick();
        return;
    }
    // Shown after the reopening, so the name in the messages comes from the row just read.
    mostraGravado();
    const QString nome = cabecalho().fieldByName("NOME_FORNECEDOR").asString();
    mostra_mensagem(
        QStringLiteral("Excluíndo o Adiantamento ao Fornecedor ") + nome +
        QStringLiteral(
            "\ro Sistema irá Estornar o valor do Adiantamento das Contas de Adiantamento e de "
            "Depósito."));
    // No statement line is written here: the reversal happens in the provider's handler when the
    // deletion reaches it, within the same transaction as the removal of the row.
    exclui_gravado(QStringLiteral("Deseja realmente excluir o Adiantamento ao Fornecedor"),
                   "NOME_FORNECEDOR", item);
}

void registra_tela_adiantamento_fornecedor() {
    registerScreen(kTelaAdiantamentoFornecedor, kTituloAdiantamentoFornecedor,
                   [](QWidget* pai) -> std::unique_ptr<QDialog> {
                       // Each opening gets a new window, owned by whoever asked for it.
                       return std::make_unique<Tfrmmov_adiantamento_fornecedor>(pai);
                   });
}

}  // namespace zx::bancario
