// "Acerto do Cadastro do Cliente (SPED FISCAL)": one pending customer at a time, its taxpayer
// number, address and contacts corrected for the fiscal files. A taxpayer number already held by
// another customer brings that customer up instead.

#include "stock/acerto_cadastro.h"

#include "app/registro_telas.h"
#include "app/udm.h"
#include "common/cnpj_cpf.h"
#include "common/mensagens.h"
#include "common/origem_dados.h"
#include "common/rotinas_texto.h"
#include "common/salvamento.h"
#include "common/uglobal.h"
#include "forms/campo_codigo.h"
#include "platform/db/statement.h"
#include "platform/ui/abort.h"
#include "platform/ui/formulario.h"
#include "platform/ui/ligacao_campo.h"

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QFocusEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <utility>

namespace zx::estoque {
namespace {

// The city is an outer join, so a person whose CIDADE is null or unknown is still read, with
// NOME_CIDADE and ESTADO null. TIPO_CLIENTE is not filtered here: abreCliente and confereCnpj test
// it themselves before they call le.
constexpr const char* kPessoaAcerto = R"sql(SELECT P.CADASTRO, P.CNPJ_CPF, P.IE_RG, P.NOME, P.FANTASIA, P.ENDERECO,
 P.NUMERO_ENDERECO, P.BAIRRO, P.CEP, P.CIDADE, CI.NOME AS NOME_CIDADE, CI.ESTADO, P.FONE_01, P.FONE_02, P.FAX,
 P.CELULAR, P.EMAIL, P.CLI_INATIVO, P.TIPO_CLIENTE, P.TIPO_FORNECEDOR, P.TIPO_TRANSPORTADORA, P.TIPO_VENDEDOR,
 P.TIPO_FUNCIONARIO, P.TIPO_CONVENIO, P.TIPO_PESSOA, P.ACERTO_CADASTRO
FROM CAD_PESSOA P LEFT OUTER JOIN CAD_CIDADE CI ON CI.CADASTRO = P.CIDADE
WHERE P.CADASTRO = :CADASTRO)sql";

const QString kClienteInexistente = QStringLiteral("Cliente não Informado ou Inexistente. Verifique...");
// Starts with a space because the person's name goes in front of it, as in "LOJA não está
// Configurado como Cliente".
const QString kNaoConfiguradoCliente = QStringLiteral(" não está Configurado como Cliente. Verifique...");

// The window supplies the hooks the base calls (reading, key search, lookup, registration, saving)
// and adds the taxpayer number check. That check runs when the number loses the focus and again at
// the start of grava; the field's modified flag tells whether a typed number still has to go
// through it.
class Tfrmcad_pessoa_acerto : public JanelaAcerto {
public:
    explicit Tfrmcad_pessoa_acerto(QWidget* pai)
        : JanelaAcerto(pai, QStringLiteral("frmcad_pessoa_acerto"),
                       QStringLiteral("Acerto do Cadastro do Cliente (SPED FISCAL)"), QStringLiteral("frmcad_pessoa"),
                       "CAD_PESSOA") {
        provider().setSql(kPessoaAcerto);
        montaChave("edtcliente", QStringLiteral("Cadastro"), true);
        ui::Formulario f(this, registro());
        auto* documentos = new QHBoxLayout;
        auto* caixaCnpj = new QVBoxLayout;
        caixaCnpj->addWidget(new QLabel(QStringLiteral("Cnpj / Cpf"), this));
        // Not bound: its exit checks the number and may bring up another customer.
        edtcnpj_cpf_ = new QLineEdit(this);
        edtcnpj_cpf_->setObjectName(QStringLiteral("edtcnpj_cpf"));
        // 18 characters hold a formatted CNPJ (00.000.000/0000-00); a formatted CPF
        // (000.000.000-00) takes 14. grava tells the two apart by these lengths.
        edtcnpj_cpf_->setMaxLength(18);
        edtcnpj_cpf_->setMaximumWidth(160);
        ui::aplicaEstiloFoco(edtcnpj_cpf_);
        caixaCnpj->addWidget(edtcnpj_cpf_);
        documentos->addLayout(caixaCnpj);
        f.adiciona(ui::edit("edtie_rg", QStringLiteral("IE / RG"), "IE_RG", 160).maiusculas().maximo(18), documentos);
        documentos->addStretch();
        corpo()->addLayout(documentos);
        f.adiciona(ui::edit("edtnome", QStringLiteral("Razão Social / Nome da Pessoa"), "NOME", 500)
                       .maiusculas()
                       .obrigatorio()
                       .maximo(80),
                   corpo());
        f.adiciona(ui::edit("edtfantasia", QStringLiteral("Nome Fantasia / Sobrenome"), "FANTASIA", 300)
                       .maiusculas()
                       .maximo(30),
                   corpo());
        auto* endereco = new QHBoxLayout;
        f.adiciona(ui::edit("edtendereco", QStringLiteral("Endereço"), "ENDERECO", 360).maiusculas().maximo(50),
                   endereco);
        f.adiciona(ui::edit("edtnumero_endereco", QStringLiteral("Número"), "NUMERO_ENDERECO", 80)
                       .maiusculas()
                       .maximo(10),
                   endereco);
        f.adiciona(ui::edit("edtbairro", QStringLiteral("Bairro"), "BAIRRO", 240).maiusculas().maximo(50), endereco);
        f.adiciona(ui::edit("edtcep", QStringLiteral("CEP"), "CEP", 100).comFormato({{}, {}, QStringLiteral("##.###-###")}),
                   endereco);
        corpo()->addLayout(endereco);
        forms::Catalogo cidade{QStringLiteral("frmcad_cidade"), QStringLiteral("frmcons_cidade"), "CAD_CIDADE", "NOME"};
        cidade.antes_consulta = [] { origem_dados = QStringLiteral("Servidor"); };
        // The city has its own handler because a choice fills three fields, the state included,
        // and not just the code and its name.
        cidade.aplica = [this](const db::Value& codigo, bool) { aplicaCidade(codigo); };
        campoCodigo(corpo(), "edtcidade", QStringLiteral("Cidade"), "CIDADE", "edtnome_cidade",
                    QStringLiteral("Nome da Cidade"), "NOME_CIDADE", cidade);
        auto* uf = f.adiciona(ui::edit("edtestado", QStringLiteral("Estado"), "ESTADO", 40), corpo());
        // The state follows the city: aplicaCidade writes it, so it takes neither typing nor
        // focus.
        f.ligacao(QStringLiteral("edtestado"))->defineSomenteLeitura(true);
        uf->setFocusPolicy(Qt::NoFocus);
        auto* fones = new QHBoxLayout;
        const ui::FormatoCampo fone{{}, {}, QStringLiteral("(##)#####-####")};
        f.adiciona(ui::edit("edtfone_01", QStringLiteral("Fone 01"), "FONE_01", 120).comFormato(fone), fones);
        f.adiciona(ui::edit("edtfone_02", QStringLiteral("Fone 02"), "FONE_02", 120).comFormato(fone), fones);
        f.adiciona(ui::edit("edtfax", QStringLiteral("Fax"), "FAX", 120).comFormato(fone), fones);
        f.adiciona(ui::edit("edtcelular", QStringLiteral("Celular"), "CELULAR", 120).comFormato(fone), fones);
        corpo()->addLayout(fones);
        f.adiciona(ui::edit("edtemail", QStringLiteral("E-mail"), "EMAIL", 400).maximo(60), corpo());
        montaBotoes();
        // Looked up by object name, so it has to come after montaBotoes. eventFilter compares the
        // focused widget with it and copes with a null.
        btngravar_ = findChild<QPushButton*>(QStringLiteral("btngravar"));
    }

protected:
    void parametrosLeitura(int codigo) override { provider().param("CADASTRO") = codigo; }

    // The number box is not bound to the record, so each read copies the value into it by hand.
    // Clearing the modified flag marks the stored number as needing no check; otherwise, leaving
    // the untouched field would run confereCnpj.
    void aposLer() override {
        edtcnpj_cpf_->setText(registro().fieldByName("CNPJ_CPF").asString());
        edtcnpj_cpf_->setModified(false);
    }

    void pesquisaChave() override {
        // The leading "0" turns an empty box into 0 and leaves digits alone: "12" becomes "012"
        // and reads as 12. "abc" or "-5" becomes "0abc" or "0-5", which does not convert and also
        // gives 0, so the search ends quietly.
        const int codigo = (QStringLiteral("0") + edtchave()->text().trimmed()).toInt();
        if (codigo <= 0) {
            return;
        }
        abreCliente(codigo);
    }

    void consultaChave() override {
        texto_retorno = registro().fieldByName("NOME").asString();
        // Zeroed before the lookup opens: a value still not above 0 afterwards means nothing was
        // chosen, and the customer on screen stays as it is.
        codigo_retorno = 0;
        abreTela(QStringLiteral("frmcons_pessoa_acerto"), this);
        retomaTela();
        if (codigo_retorno <= 0) {
            return;
        }
        if (!le(codigo_retorno)) {
            btnlimparClick();
            return;
        }
        edtchave()->setText(QString::number(codigo_retorno));
    }

    void cadastroChave() override {
        limpa_selecao_pessoa();
        abreTela(QStringLiteral("frmcad_pessoa"), this);
        retomaTela();
    }

    // Order matters here: the number check comes first because it writes CNPJ_CPF into the record,
    // which exige then tests. std::exchange clears the flag as it reads it, so one press at most
    // is refused on its account and the next one can save.
    void grava() override {
        // A customer the number has just brought up is shown, not saved unseen: the press that
        // left the number was meant for the one whose changes were dropped.
        if (confereCnpj() || std::exchange(trocado_pela_gravacao_, false)) {
            throw Abort();
        }
        if (!carregado()) {
            recusa(kClienteInexistente, QStringLiteral("edtcliente"));
        }
        auto& r = registro();
        exige({{"CNPJ_CPF", "CNPJ / CPF da Pessoa", "edtcnpj_cpf"},
               {"IE_RG", "IE / RG da Pessoa", "edtie_rg"},
               {"NOME", "Razão Social / Nome da Pessoa", "edtnome"},
               {"ENDERECO", "Endereço da Pessoa", "edtendereco"},
               {"NUMERO_ENDERECO", "Nº do Endereço da Pessoa", "edtnumero_endereco"},
               {"BAIRRO", "Bairro da Pessoa", "edtbairro"},
               {"CEP", "CEP da Pessoa", "edtcep", true},
               {"CIDADE", "Cidade da Pessoa", "edtcidade"}});
        // Values can be set only on a row being edited, and the row is still in Browse when no
        // field was touched. Saving an unchanged customer is valid: it still marks the correction
        // as done.
        if (r.state() == db::ClientDataSet::State::Browse) {
            r.edit();
        }
        r.fieldByName("ACERTO_CADASTRO").setValue(QStringLiteral("2"));
        // The person type follows from the length of the formatted number: 18 gives "Juridica", 14
        // gives "Fisica", any other length an empty type. This works only because confereCnpj
        // stores the number with its punctuation.
        const int tamanho = texto("CNPJ_CPF").size();
        r.fieldByName("TIPO_PESSOA").setValue(tamanho == 18   ? QStringLiteral("Juridica")
                                              : tamanho == 14 ? QStringLiteral("Fisica")
                                                              : QString());
        // Skipped when empty, so a null e-mail is not replaced by an empty text.
        if (!texto("EMAIL").isEmpty()) {
            r.fieldByName("EMAIL").setValue(texto("EMAIL").toLower());
        }
        r.post();
        // The window is cleared only after a successful save; otherwise the customer stays on
        // screen.
        if (salva({}, {})) {
            btnlimparClick();
        }
    }

    // Two jobs run before the base gets the event: ending the hold on saving when a new gesture
    // starts, and checking the number when its box loses the focus. Neither swallows the event;
    // the base decides the result.
    bool eventFilter(QObject* alvo, QEvent* evento) override {
        // A new key or press in this window is a new gesture: only the one that left the
        // number is kept from saving.
        if (trocado_pela_gravacao_ &&
            (evento->type() == QEvent::KeyPress || evento->type() == QEvent::MouseButtonPress)) {
            // Only widgets of this window count, so a key or click that answers a message box does
            // not end the hold.
            if (auto* w = qobject_cast<QWidget*>(alvo); w && w->window() == this) {
                // A click moves the focus before its press is delivered: that press is the
                // gesture's own.
                if (!std::exchange(prensa_da_troca_, false)) {
                    // Traced for a click on "Gravar": the focus loss sets both flags, the press of
                    // that same click uses up prensa_da_troca_ and leaves the hold, and grava then
                    // refuses. A second click finds prensa_da_troca_ false, lifts the hold here
                    // and saves.
                    trocado_pela_gravacao_ = false;
                }
            }
        }
        if (alvo == edtcnpj_cpf_ && evento->type() == QEvent::FocusOut && edtcnpj_cpf_->isModified()) {
            const auto razao = static_cast<QFocusEvent*>(evento)->reason();
            // Switching to another window or opening the context menu also takes the focus, but
            // the user has not finished with the field, so the number is not checked yet.
            if (razao != Qt::ActiveWindowFocusReason && razao != Qt::PopupFocusReason) {
                bool trocou = false;
                // confereCnpj may throw Abort, in which case trocou stays false and no hold is
                // set. grava still stops on a bad number, because the failed check leaves the
                // field modified and is repeated there.
                executa([this, &trocou] { trocou = confereCnpj(); });
                // The focus is already on its way to "Gravar" (a click or F10).
                if (trocou && btngravar_ && QApplication::focusWidget() == btngravar_) {
                    trocado_pela_gravacao_ = true;
                    // Only a mouse gesture still has a press to be delivered. With F10 or Tab
                    // there is none to skip, so the next key or press lifts the hold at once.
                    prensa_da_troca_ = razao == Qt::MouseFocusReason;
                }
            }
        }
        return JanelaAcerto::eventFilter(alvo, evento);
    }

private:
    // Reads the customer; a missing person or one that is no customer clears the window.
    bool abreCliente(int codigo) {
        // Read apart from le so that a missing person and a person who is not a customer get
        // different messages, and so that neither is loaded into the window.
        db::Statement st(dm->Firebird, "SELECT NOME, TIPO_CLIENTE FROM CAD_PESSOA WHERE CADASTRO = :CADASTRO");
        st.param("CADASTRO") = codigo;
        st.execute();
        if (!st.next()) {
            mostra_mensagem(kClienteInexistente);
            btnlimparClick();
            return false;
        }
        if (st.field(1).asString() != QLatin1String("2")) {
            mostra_mensagem(st.field(0).asString().trimmed() + kNaoConfiguradoCliente);
            btnlimparClick();
            return false;
        }
        st.close();
        le(codigo);
        edtchave()->setText(QString::number(codigo));
        edtcnpj_cpf_->setFocus();
        edtcnpj_cpf_->selectAll();
        return true;
    }

    // The number typed: checked, stored formatted, and when another customer holds it, that
    // customer is shown instead (the changes made here go); true when it was.
    bool confereCnpj() {
        // An unmodified box was already checked or came from the record. This lets grava call the
        // method every time without repeating the query or the message.
        if (!edtcnpj_cpf_->isModified()) {
            return false;
        }
        // Cleared before the work starts, so a focus loss raised while the check runs, such as by
        // a message box, does not start it a second time.
        edtcnpj_cpf_->setModified(false);
        auto& r = registro();
        const QString digitado = edtcnpj_cpf_->text().trimmed();
        if (r.state() == db::ClientDataSet::State::Browse) {
            r.edit();
        }
        if (digitado.isEmpty()) {
            // An empty number is stored as null without validation or search; grava's list of
            // required fields deals with it on saving.
            r.fieldByName("CNPJ_CPF").setValue(db::Value());
            return false;
        }
        if (!valida_formata_cpf_cnpj(digitado)) {
            mostra_mensagem(QStringLiteral("C.N.P.J. ou C.P.F. Inválido. Verifique..."));
            // Marked as modified again so that the invalid number is checked at the next exit or
            // save instead of passing as already verified.
            edtcnpj_cpf_->setModified(true);
            edtcnpj_cpf_->setFocus();
            edtcnpj_cpf_->selectAll();
            throw Abort();
        }
        // The validation hands the formatted number back in this shared global, so it is copied
        // before other calls can overwrite it.
        const QString formatado = texto_retorno;
        r.fieldByName("CNPJ_CPF").setValue(formatado);
        edtcnpj_cpf_->setText(formatado);
        edtcnpj_cpf_->setModified(false);
        // Several people may hold the same number; the ordering makes the choice repeatable. If 12
        // and 40 both hold it, 12 is taken.
        db::Statement st(dm->Firebird, R"sql(SELECT FIRST 1 CADASTRO, NOME, TIPO_CLIENTE FROM CAD_PESSOA
WHERE CNPJ_CPF = :CNPJ_CPF ORDER BY CADASTRO)sql");
        st.param("CNPJ_CPF") = formatado;
        st.execute();
        if (!st.next()) {
            return false;
        }
        const int outro = st.field(0).asInteger();
        // The number belongs to the customer on screen, so there is nothing to switch to.
        if (outro == r.fieldByName("CADASTRO").asInteger()) {
            return false;
        }
        if (st.field(2).asString() == QLatin1String("2")) {
            st.close();
            // cancel drops the row edit in progress and cancelUpdates the changes already posted
            // to the dataset, so nothing typed for the first customer remains when the other is
            // read.
            r.cancel();
            r.cancelUpdates();
            le(outro);
            edtchave()->setText(QString::number(outro));
            return true;
        }
        const QString nome = st.field(1).asString().trimmed();
        st.close();
        mostra_mensagem(nome + kNaoConfiguradoCliente);
        // The holder is not a customer and cannot be shown here. The window is cleared and Abort
        // stops whatever was under way, including a save.
        btnlimparClick();
        throw Abort();
    }

    // Writes code, name and state together so they cannot disagree. A null or unknown code empties
    // all three.
    void aplicaCidade(const db::Value& codigo) {
        QString nome, estado;
        bool achou = false;
        if (!codigo.isNull()) {
            db::Statement st(dm->Firebird, "SELECT NOME, ESTADO FROM CAD_CIDADE WHERE CADASTRO = :CADASTRO");
            st.param("CADASTRO") = codigo;
            st.execute();
            // A row must exist and its code be 1 or more, so a city stored under code 0 counts as
            // none.
            achou = st.next() && codigo.asInteger() >= 1;
            if (achou) {
                nome = st.field(0).asString();
                estado = st.field(1).asString();
            }
        }
        auto& r = registro();
        if (r.state() == db::ClientDataSet::State::Browse) {
            r.edit();
        }
        r.fieldByName("CIDADE").setValue(achou ? codigo : db::Value());
        r.fieldByName("NOME_CIDADE").setValue(achou ? db::Value(nome) : db::Value());
        r.fieldByName("ESTADO").setValue(achou ? db::Value(estado) : db::Value());
    }

    QLineEdit* edtcnpj_cpf_ = nullptr;
    QPushButton* btngravar_ = nullptr;
    // Set when leaving the number for "Gravar" brought up another customer; cleared by grava or by
    // the next key or press in the window.
    bool trocado_pela_gravacao_ = false;
    // True while the mouse press that caused the switch is still to be delivered; it has meaning
    // only while trocado_pela_gravacao_ is set.
    bool prensa_da_troca_ = false;
};

}  // namespace

// The name given here is the one abreTela opens the window by, and each opening builds a new
// window.
void registra_tela_pessoa_acerto() {
    registerScreen(QStringLiteral("frmcad_pessoa_acerto"), QStringLiteral("Acerto do Cadastro do Cliente (SPED FISCAL)"),
                   [](QWidget* pai) -> std::unique_ptr<QDialog> {
                       return std::make_unique<Tfrmcad_pessoa_acerto>(pai);
                   });
}

}  // namespace zx::estoque
