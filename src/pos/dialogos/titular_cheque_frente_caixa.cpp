/*
 * Fills and checks the cheque holder's block of fields inside a till dialog. A code typed, or
 * chosen in a lookup, goes through le, which reads the person into a Titular, and then mostra,
 * which spreads it over the fields; esvazia undoes that. Leaving the code, city or CNPJ/CPF field
 * triggers its check through the event filter. The fields themselves are the state, apart from the
 * balance and the city's name and state, kept in members that must change together with them.
 * confere is meant to pass before preenche writes the holder into a cheque row.
 */
#include "pos/dialogos/titular_cheque_frente_caixa.h"

#include "app/registro_telas.h"
#include "app/sessao.h"
#include "app/udm.h"
#include "common/cnpj_cpf.h"
#include "common/mensagens.h"
#include "common/uglobal.h"
#include "finance/receivables/rotinas_receber.h"
#include "forms/estado_consulta.h"
#include "platform/db/clientdataset.h"
#include "platform/db/statement.h"
#include "platform/ui/abort.h"
#include "platform/ui/message_driver.h"
#include "pos/dialogos/aniversario_frente_caixa.h"
#include "pos/dialogos/janela_frente_caixa.h"
#include "pos/dialogos/servidor_frente_caixa.h"
#include "sales/rotinas_venda.h"

#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

namespace zx {
namespace titular_cheque {

// The till's copy of CAD_PESSOA has no postcode: it comes from the server only.
std::string sql_titular(bool servidor) {
    // Both sources must yield the same column names, so the till's variant supplies a null CEP
    // instead of dropping it, and le needs no second path. The outer join keeps a person whose
    // city is missing or unknown.
    return std::string(
               "SELECT CL.CADASTRO, CL.NOME, CL.ENDERECO, CL.NUMERO_ENDERECO, CL.BAIRRO, ") +
           (servidor ? "CL.CEP" : "CAST(NULL AS VARCHAR(10)) CEP") +
           ", CL.CIDADE, CI.NOME NOME_CIDADE, CI.ESTADO ESTADO, CL.TIPO_CLIENTE, "
           "CL.CLI_LIMITE_DEBITO_CHEQUE, CL.FONE_01, CL.CELULAR, CL.CNPJ_CPF, CL.IE_RG, "
           "CL.CLI_DATA_NASCIMENTO "
           "FROM CAD_PESSOA CL LEFT OUTER JOIN CAD_CIDADE CI ON (CI.CADASTRO = CL.CIDADE) "
           "WHERE CL.CADASTRO = :CADASTRO";
}
const char* const kSqlCidade =
    "SELECT CADASTRO, NOME, ESTADO FROM CAD_CIDADE WHERE CADASTRO = :CADASTRO";

// "Campinas - SP", as the block shows a city.
QString cidade_com_estado(const QString& nome, const QString& estado) {
    // Without a name nothing is shown, so a lone state never appears as " - SP".
    return nome.isEmpty() ? QString() : nome + QStringLiteral(" - ") + estado;
}

// The code typed in a field; 0 when it holds none.
int codigo_digitado(const QLineEdit* e) {
    // The leading zero turns a blank field into "0", while "12" becomes "012" and still reads as
    // 12, since toInt works in base ten. Text that is no number, such as "12a", fails the
    // conversion and also gives 0.
    return (QStringLiteral("0") + e->text().trimmed()).toInt();
}

// A masked field as shown, or empty when nothing was typed into it.
QString texto_mascarado(const QLineEdit* e) {
    // With an input mask, text() still returns the separators when nothing was typed: a blank
    // phone reads "()-". Testing for an empty text would therefore miss it, so a digit is looked
    // for instead.
    for (const QChar c : e->text()) {
        if (c.isDigit()) {
            return e->text();
        }
    }
    return {};
}

// The typed digits of `texto` put into a masked field.
void poe_mascarado(QLineEdit* e, const QString& texto) {
    // Stored separators are dropped because the mask supplies its own: "13.010-000" goes in as
    // "13010000" and is shown as 13.010-000 again.
    QString digitos;
    for (const QChar c : texto) {
        if (c.isDigit()) {
            digitos += c;
        }
    }
    e->setText(digitos);
}

}  // namespace titular_cheque

using namespace titular_cheque;

TitularChequeFrenteCaixa::TitularChequeFrenteCaixa(JanelaFrenteCaixa* janela)
    : QObject(janela), janela_(janela) {
    const auto edit = [janela](const char* nome, Qt::FocusPolicy foco, int tamanho) {
        auto* e = new QLineEdit(janela);
        e->setObjectName(QLatin1String(nome));
        e->setFocusPolicy(foco);
        // Zero leaves the limit alone: the masked fields get their length from the mask, and the
        // read-only ones are filled by code.
        if (tamanho > 0) {
            e->setMaxLength(tamanho);
        }
        return e;
    };
    // The data of an unregistered holder are typed by choice: Enter and Tab pass them by.
    edtcliente = edit("edtcliente", Qt::StrongFocus, 9);
    edtnome = edit("edtnome", Qt::ClickFocus, 80);
    edtendereco = edit("edtendereco", Qt::ClickFocus, 50);
    edtbairro = edit("edtbairro", Qt::ClickFocus, 50);
    edtcidade = edit("edtcidade", Qt::StrongFocus, 9);
    edtnome_cidade = edit("edtnome_cidade", Qt::NoFocus, 0);
    edtnome_cidade->setReadOnly(true);
    edtcep = edit("edtcep", Qt::ClickFocus, 0);
    edtcep->setInputMask(QStringLiteral("00.000-000;_"));
    edtfone = edit("edtfone", Qt::ClickFocus, 0);
    edtfone->setInputMask(QStringLiteral("(00)00000-0000;_"));
    edtcelular = edit("edtcelular", Qt::ClickFocus, 0);
    edtcelular->setInputMask(QStringLiteral("(00)00000-0000;_"));
    edtcnpj_cpf = edit("edtcnpj_cpf", Qt::ClickFocus, 18);
    edtie_rg = edit("edtie_rg", Qt::ClickFocus, 18);
    edtsaldo_disponivel = edit("edtsaldo_disponivel", Qt::NoFocus, 0);
    edtsaldo_disponivel->setReadOnly(true);
    edtsaldo_disponivel->setAlignment(Qt::AlignRight);
    lblsaldo_disponivel = new QLabel(QStringLiteral("Saldo Disponível  R$"), janela);
    aniversario_ = new AniversarioFrenteCaixa(janela);
    lblaniversario = aniversario_->lblaniversario;
    Timer1 = aniversario_->Timer1;

    // Created without a parent; the window that adds it to its own layout takes ownership. The
    // fields are already children of the window.
    grade = new QGridLayout;
    const int linha =
        poe_linhas_frente_caixa(grade, 0,
                                {{QStringLiteral("Cliente"), edtcliente},
                                 {QStringLiteral("Razão Social / Nome do Cliente"), edtnome},
                                 {QStringLiteral("Endereço"), edtendereco},
                                 {QStringLiteral("Bairro"), edtbairro},
                                 {QStringLiteral("Cidade"), edtcidade},
                                 {QStringLiteral("Nome da Cidade"), edtnome_cidade},
                                 {QStringLiteral("Cep"), edtcep},
                                 {QStringLiteral("Fone 01"), edtfone},
                                 {QStringLiteral("Celular"), edtcelular},
                                 {QStringLiteral("CNPJ / CPF"), edtcnpj_cpf},
                                 {QStringLiteral("IE / RG"), edtie_rg}},
                                2);
    grade->addWidget(lblsaldo_disponivel, linha, 0);
    grade->addWidget(edtsaldo_disponivel, linha, 1);
    grade->addWidget(lblaniversario, linha, 2, 1, 2);
    // Only these three have work to do on exit. A further field with an exit needs both this
    // filter and a branch in eventFilter.
    for (QLineEdit* e : {edtcliente, edtcidade, edtcnpj_cpf}) {
        e->installEventFilter(this);
    }
}

bool TitularChequeFrenteCaixa::eventFilter(QObject* alvo, QEvent* evento) {
    // Leaving a field; a window opened over the dialog takes the focus without leaving it.
    if (evento->type() == QEvent::FocusOut && troca_de_controle_frente_caixa(evento)) {
        // Keep these calls inside executa: edtcnpj_cpfExit throws Abort, and Qt does not support
        // exceptions travelling through its event delivery.
        if (alvo == edtcliente) {
            ui::Janela::executa([this] { edtclienteExit(); });
        } else if (alvo == edtcidade) {
            ui::Janela::executa([this] { edtcidadeExit(); });
        } else if (alvo == edtcnpj_cpf) {
            ui::Janela::executa([this] { edtcnpj_cpfExit(); });
        }
    }
    // The base answers false, so the field still handles its own loss of focus after the exit has
    // run.
    return QObject::eventFilter(alvo, evento);
}

std::optional<TitularChequeFrenteCaixa::Titular> TitularChequeFrenteCaixa::le(int codigo) {
    db::Connection& conexao = obtem_conexao_frente_caixa();
    // The address of the connection tells whether the till is reading from the server; dm is
    // tested first because it may be null. Any other connection gets the query without the
    // postcode column.
    db::Statement st(conexao, sql_titular(dm && &conexao == &dm->Firebird));
    st.param("CADASTRO") = codigo;
    st.execute();
    // No row is an ordinary result here: callers treat the empty optional as an unknown person and
    // decide themselves whether to say so.
    if (!st.next()) {
        return std::nullopt;
    }
    Titular t;
    t.cadastro = st.fieldByName("CADASTRO").asInteger();
    t.nome = st.fieldByName("NOME").asString().trimmed();
    // Street and number share one field: "Rua A" and "12" become "Rua A, 12". The field's limit of
    // 50 cuts a longer result when it is shown.
    t.endereco = st.fieldByName("ENDERECO").asString().trimmed() + QStringLiteral(", ") +
                 st.fieldByName("NUMERO_ENDERECO").asString().trimmed();
    t.bairro = st.fieldByName("BAIRRO").asString().trimmed();
    t.cep = st.fieldByName("CEP").asString().trimmed();
    t.cidade = st.fieldByName("CIDADE").asInteger();
    t.cidade_nome = st.fieldByName("NOME_CIDADE").asString().trimmed();
    t.estado = st.fieldByName("ESTADO").asString().trimmed();
    t.nome_cidade = cidade_com_estado(t.cidade_nome, t.estado);
    t.tipo = st.fieldByName("TIPO_CLIENTE").asString().trimmed();
    t.limite_cheque = st.fieldByName("CLI_LIMITE_DEBITO_CHEQUE").asDouble();
    t.fone = st.fieldByName("FONE_01").asString().trimmed();
    t.celular = st.fieldByName("CELULAR").asString().trimmed();
    t.cnpj_cpf = st.fieldByName("CNPJ_CPF").asString().trimmed();
    t.ie_rg = st.fieldByName("IE_RG").asString().trimmed();
    const db::Value nascimento = st.fieldByName("CLI_DATA_NASCIMENTO");
    // Null is tested before the conversion to a date. The text keeps two digits for day and month,
    // as in 05/03/1980, and is empty for an unknown birthday.
    t.nascimento = nascimento.isNull() ? QString()
                                       : nascimento.asDate().toString(QStringLiteral("dd/MM/yyyy"));
    return t;
}

void TitularChequeFrenteCaixa::mostra(const Titular& t) {
    edtcliente->setText(QString::number(t.cadastro));
    edtnome->setText(t.nome);
    edtendereco->setText(t.endereco);
    edtbairro->setText(t.bairro);
    // A missing city is shown as blank, not as 0; codigo_digitado reads the blank back as 0, and
    // preenche then leaves the column null.
    edtcidade->setText(t.cidade > 0 ? QString::number(t.cidade) : QString());
    edtnome_cidade->setText(t.nome_cidade);
    // preenche takes the city from these two members, not from the joined text on screen, so they
    // have to follow every change of edtnome_cidade.
    cidade_nome_ = t.cidade_nome;
    cidade_estado_ = t.estado;
    poe_mascarado(edtcep, t.cep);
    poe_mascarado(edtfone, t.fone);
    poe_mascarado(edtcelular, t.celular);
    edtcnpj_cpf->setText(t.cnpj_cpf);
    edtie_rg->setText(t.ie_rg);
    mostra_saldo(t);
    // Called last, so a listener that looks at the block finds the new holder already in place.
    // The callback is optional.
    if (aoMudarTitular) {
        aoMudarTitular(t.nome);
    }
}

void TitularChequeFrenteCaixa::esvazia() {
    // edtcliente is left out on purpose of this list: limpa clears it beforehand, while the other
    // callers keep the refused code visible.
    for (QLineEdit* e : {edtnome, edtendereco, edtbairro, edtcidade, edtnome_cidade, edtcep,
                         edtfone, edtcelular, edtcnpj_cpf, edtie_rg}) {
        e->clear();
    }
    cidade_nome_.clear();
    cidade_estado_.clear();
    esconde_saldo();
    if (aoMudarTitular) {
        aoMudarTitular(QString());
    }
}

void TitularChequeFrenteCaixa::mostra_saldo(const Titular& t) {
    // The balance is worked out only for a positive limit with the till on line. Otherwise
    // saldo_disponivel() answers 0 with the field hidden, which means "not computed" and must not
    // be read as credit used up.
    if (!(t.limite_cheque > 0) || !frente_caixa_on_line()) {
        esconde_saldo();
        return;
    }
    saldo_disponivel_ = calcula_saldo_disponivel_cheque(t.cadastro, t.limite_cheque);
    edtsaldo_disponivel->setText(JanelaFrenteCaixa::mostra_valor(saldo_disponivel_));
    edtsaldo_disponivel->show();
    lblsaldo_disponivel->show();
}

void TitularChequeFrenteCaixa::esconde_saldo() {
    // Reset along with the display, so the previous holder's balance cannot be taken for the next
    // one's.
    saldo_disponivel_ = 0;
    edtsaldo_disponivel->clear();
    edtsaldo_disponivel->hide();
    lblsaldo_disponivel->hide();
}

void TitularChequeFrenteCaixa::Timer1Timer() {
    aniversario_->Timer1Timer();
}

void TitularChequeFrenteCaixa::limpa(int cliente) {
    aniversario_->para();
    esconde_saldo();
    // Codes 0 and 1 are not even looked up, because 1 stands for the consumer of cash sales. A
    // person found must also be of type "2", the same test that edtclienteExit makes, or the block
    // starts empty.
    const std::optional<Titular> t = cliente > 1 ? le(cliente) : std::nullopt;
    if (t && t->tipo == QLatin1String("2")) {
        mostra(*t);
    } else {
        edtcliente->clear();
        esvazia();
    }
}

void TitularChequeFrenteCaixa::consulta_cliente() {
    // Stopped before the lookup opens, so the line of the former holder does not go on blinking
    // behind it.
    aniversario_->para();
    const int codigo =
        consulta_pessoa_frente_caixa(PessoaFrenteCaixa::Cliente, edtnome->text(), janela_);
    titulo_tela_atual = janela_->windowTitle();
    // Nothing chosen leaves the holder as shown; only the birthday line has been stopped.
    if (codigo == 0) {
        return;
    }
    const std::optional<Titular> t = le(codigo);
    if (t && t->cadastro >= 2) {
        mostra(*t);
        aniversario_->mostra(t->nascimento);
        return;
    }
    // The refused code stays in the field with the rest emptied. If it is code 1 and the operator
    // leaves it there, confere refuses it again on saving.
    edtcliente->setText(QString::number(codigo));
    esvazia();
    if (t) {
        mostra_mensagem(t->nome +
                        QStringLiteral(" somente é Utilizado nas Vendas a Vista. Verifique..."));
    }
}

void TitularChequeFrenteCaixa::edtclienteExit() {
    aniversario_->para();
    const int codigo = codigo_digitado(edtcliente);
    const std::optional<Titular> t = codigo > 0 ? le(codigo) : std::nullopt;
    if (t && t->tipo == QLatin1String("2")) {
        mostra(*t);
        aniversario_->mostra(t->nascimento);
        return;
    }
    // A code that is unknown or belongs to someone who is no customer empties the data. With no
    // code the fields are kept, since they may hold an unregistered holder typed by hand; only the
    // balance goes, as it belongs to a registered customer.
    if (codigo > 0) {
        esvazia();
    } else {
        esconde_saldo();
    }
    // Reached with a person only when the type is not "2". An unknown code empties the block
    // without a message.
    if (t) {
        mostra_mensagem(t->nome +
                        QStringLiteral(" não está configurado como Cliente. Verifique..."));
    }
}

void TitularChequeFrenteCaixa::consulta_cidade() {
    texto_retorno = edtnome_cidade->text();
    // Zeroed so that closing the lookup without a choice is told apart from a code left by an
    // earlier one.
    codigo_retorno = 0;
    aplica_origem_dados_frente_caixa();
    abreTela(QStringLiteral("frmcons_cidade"), janela_);
    titulo_tela_atual = janela_->windowTitle();
    if (codigo_retorno != 0) {
        edtcidade->setText(QString::number(codigo_retorno));
        // Setting the text causes no loss of focus, so the exit is run by hand to read the name
        // and state of the chosen code.
        edtcidadeExit();
    }
}

void TitularChequeFrenteCaixa::edtcidadeExit() {
    // A blank code is queried as 0. Whenever no row comes back, code, name and state are cleared
    // together, so the block never shows a city name beside a code it does not belong to.
    db::Statement st(obtem_conexao_frente_caixa(), kSqlCidade);
    st.param("CADASTRO") = codigo_digitado(edtcidade);
    st.execute();
    if (st.next()) {
        edtcidade->setText(QString::number(st.fieldByName("CADASTRO").asInteger()));
        cidade_nome_ = st.fieldByName("NOME").asString().trimmed();
        cidade_estado_ = st.fieldByName("ESTADO").asString().trimmed();
        edtnome_cidade->setText(cidade_com_estado(cidade_nome_, cidade_estado_));
    } else {
        edtcidade->clear();
        edtnome_cidade->clear();
        cidade_nome_.clear();
        cidade_estado_.clear();
    }
}

void TitularChequeFrenteCaixa::edtcnpj_cpfExit() {
    // The document is optional: spaces alone count as blank and are wiped instead of being
    // checked.
    if (edtcnpj_cpf->text().trimmed().isEmpty()) {
        edtcnpj_cpf->clear();
        return;
    }
    if (!valida_formata_cpf_cnpj(edtcnpj_cpf->text())) {
        // This one is a plain box, not the system's message window.
        ui::MessageRequest aviso;
        aviso.kind = QStringLiteral("Mensagem");
        aviso.text = QStringLiteral("C.N.P.J. ou C.P.F. Inválido. Verifique...");
        ui::messageDriver().present(aviso);
        // The focus returns to the field with its text selected, ready for retyping, before Abort
        // ends the action; nothing after the throw would run.
        edtcnpj_cpf->setFocus();
        edtcnpj_cpf->selectAll();
        throw Abort();
    }
    // The check leaves the formatted number in the shared texto_retorno, so it is copied at once,
    // before another call can overwrite it.
    edtcnpj_cpf->setText(texto_retorno);
}

void TitularChequeFrenteCaixa::abre_cadastro(const QString& tela) {
    // The title is taken back only if the registration really opened; off line no other window
    // took its place.
    if (abre_cadastro_frente_caixa(tela, janela_)) {
        titulo_tela_atual = janela_->windowTitle();
    }
}

bool TitularChequeFrenteCaixa::trataTecla(int tecla) {
    QWidget* foco = janela_->focusWidget();
    // Answering false leaves the key to the caller, as the other fields have neither a lookup nor
    // a registration.
    if (foco != edtcliente && foco != edtcidade) {
        return false;
    }
    if (tecla == Qt::Key_F4) {
        foco == edtcliente ? consulta_cliente() : consulta_cidade();
        return true;
    }
    if (tecla == Qt::Key_F3) {
        abre_cadastro(foco == edtcliente ? QStringLiteral("frmcad_pessoa")
                                         : QStringLiteral("frmcad_cidade"));
        return true;
    }
    return false;
}

int TitularChequeFrenteCaixa::codigo() const {
    return codigo_digitado(edtcliente);
}

int TitularChequeFrenteCaixa::codigo_devolvido() const {
    return codigo() > 0 ? codigo() : 1;
}

void TitularChequeFrenteCaixa::confere() {
    const int cliente = codigo();
    if (cliente == 1) {
        const std::optional<Titular> t = le(1);
        // The focus moves before the message, because the refusal ends the action there. The
        // person is read only for the name, and the message still appears if the row is missing.
        edtcliente->setFocus();
        mostra_mensagem(QStringLiteral("O Cliente ") + (t ? t->nome : QString()) +
                            QStringLiteral(" somente é utilizado nas Vendas a Vista. Verifique..."),
                        true);
    }
    // A code above 1 skips these checks. Without a code the name and the city are all that
    // identify the holder, and the first one missing stops the action.
    if (cliente < 1) {
        if (verifica_campo_nao_informado(edtnome->text(), QStringLiteral("Nome do Cliente"))) {
            edtnome->setFocus();
            throw Abort();
        }
        if (verifica_campo_nao_informado(
                codigo_digitado(edtcidade) > 0 ? edtcidade->text() : QString(),
                QStringLiteral("Cidade do Cliente"))) {
            edtcidade->setFocus();
            throw Abort();
        }
    }
}

void TitularChequeFrenteCaixa::define_campos(db::ClientDataSet& ds) {
    using Tipo = db::ColumnInfo::Type;
    campo_lista_memoria(ds, "CLIENTE", Tipo::Integer);
    // Sizes follow what the fields can hold: 80 for the name, 10 for a masked postcode such as
    // 13.010-000, and 15 for a phone whose mask fills 14.
    campo_lista_memoria(ds, "NOME_CLIENTE", Tipo::String, 80);
    campo_lista_memoria(ds, "ENDERECO_CLIENTE", Tipo::String, 50);
    campo_lista_memoria(ds, "BAIRRO_CLIENTE", Tipo::String, 50);
    campo_lista_memoria(ds, "CEP_CLIENTE", Tipo::String, 10);
    campo_lista_memoria(ds, "CIDADE", Tipo::Integer);
    campo_lista_memoria(ds, "NOME_CIDADE", Tipo::String, 50);
    campo_lista_memoria(ds, "ESTADO", Tipo::String, 2);
    campo_lista_memoria(ds, "CNPJ_CPF_CLIENTE", Tipo::String, 18);
    campo_lista_memoria(ds, "IE_RG_CLIENTE", Tipo::String, 18);
    campo_lista_memoria(ds, "FONE_01_CLIENTE", Tipo::String, 15);
    campo_lista_memoria(ds, "CELULAR_CLIENTE", Tipo::String, 15);
}

void TitularChequeFrenteCaixa::preenche(db::ClientDataSet& ds) const {
    const int cliente = codigo();
    if (cliente > 0) {
        ds.fieldByName("CLIENTE").setValue(db::Value(cliente));
    } else {
        // Null, not 0, marks a holder without a registration.
        ds.fieldByName("CLIENTE").clear();
    }
    const int cidade = codigo_digitado(edtcidade);
    if (cidade > 0) {
        ds.fieldByName("CIDADE").setValue(db::Value(cidade));
    } else {
        ds.fieldByName("CIDADE").clear();
    }
    // City name and state come from the members, because the field shows them joined as "Campinas
    // - SP". Masked fields go through texto_mascarado, so an untouched phone is stored empty and
    // not as "()-".
    const std::pair<const char*, QString> textos[] = {
        {"NOME_CLIENTE", edtnome->text()},
        {"ENDERECO_CLIENTE", edtendereco->text()},
        {"BAIRRO_CLIENTE", edtbairro->text()},
        {"CEP_CLIENTE", texto_mascarado(edtcep)},
        {"NOME_CIDADE", cidade_nome_},
        {"ESTADO", cidade_estado_},
        {"CNPJ_CPF_CLIENTE", edtcnpj_cpf->text()},
        {"IE_RG_CLIENTE", edtie_rg->text()},
        {"FONE_01_CLIENTE", texto_mascarado(edtfone)},
        {"CELULAR_CLIENTE", texto_mascarado(edtcelular)},
    };
    for (const auto& [campo, texto] : textos) {
        // Each name here must also be declared in define_campos, so the two lists change together.
        ds.fieldByName(campo).setAsString(texto);
    }
}

}  // namespace zx
