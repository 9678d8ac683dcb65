/*
 * Identifies the buyer of a coupon by customer code or by loyalty card number. Reading goes
 * through le, which fetches the row and fills the read-only fields: for the buyer already held
 * when the window shows, for a code typed, for one picked in the lookup and again on OK. Only
 * btnokClick writes to troca_, and confirma ends its work. texto_entrada_ keeps the last text
 * handled, so that leaving the field unchanged does not read the buyer again.
 */
#include "pos/umov_cupom_fiscal_cliente.h"

#include "app/pos/udm_frente_caixa.h"
#include "app/registro_telas.h"
#include "app/sessao.h"
#include "common/mensagens.h"
#include "common/metadados_banco.h"
#include "common/uglobal.h"
#include "forms/estado_consulta.h"
#include "platform/db/statement.h"
#include "platform/ui/abort.h"
#include "pos/dialogos/aniversario_frente_caixa.h"
#include "pos/dialogos/campo_vendedor_frente_caixa.h"
#include "pos/dialogos/empresa_frente_caixa.h"
#include "pos/dialogos/servidor_frente_caixa.h"
#include "sales/botao_janela.h"
#include "sales/rotinas_venda.h"

#include <QDate>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QToolButton>

#include <tuple>
#include <utility>

namespace zx {
namespace {

// le reads these columns by position, 0 for CADASTRO up to 13 for CLI_OBSERVACAO, so a column
// added or moved here shifts the numbers used there.
const char* const kClienteColunas =
    "SELECT CL.CADASTRO, CL.NOME, CL.ENDERECO, CL.NUMERO_ENDERECO, CL.BAIRRO, CL.CIDADE, CI.NOME "
    "NOME_CIDADE, "
    "CI.ESTADO ESTADO, CL.TIPO_CLIENTE, CL.CNPJ_CPF, CL.IE_RG, CL.CLI_DATA_NASCIMENTO, CL.FONE_01, "
    "CL.CLI_OBSERVACAO";
const QString kClienteInexistente =
    QStringLiteral("Cliente não Informado ou Inexistente. Verifique...");
const QString kCartaoInativo =
    QStringLiteral("O Nº do Cartão Fidelidade encontra-se Inativo. Verifique...");

// Off-line the registration dates cannot be read: the server keeps them.
bool cliente_cadastro_em_dia(int cliente) {
    return !frente_caixa_on_line() || verifica_atualizacao_cadastro_cliente(cliente);
}

// The till's copy of the people lacks some of the server's columns: those read as `falta`.
QString cliente_coluna(db::Connection& banco, const char* tabela, const char* apelido,
                       const char* coluna, const char* falta) {
    // A missing column is replaced by an expression, not left out, so the positions of the columns
    // after it stay the same.
    return verifica_campo_existe(banco, QLatin1String(tabela), QLatin1String(coluna))
               ? QLatin1String(apelido) + QLatin1Char('.') + QLatin1String(coluna)
               : QLatin1String(falta);
}

}  // namespace

Tfrmmov_cupom_fiscal_cliente::Tfrmmov_cupom_fiscal_cliente(TrocaPagamento troca, QWidget* pai)
    : JanelaPagamentoFrenteCaixa(QStringLiteral("frmmov_cupom_fiscal_cliente"), std::move(troca),
                                 pai) {
    carrega_dados_sessao_frente_caixa();
    // Card mode needs both the company's setting and the request in troca_. It is fixed here for
    // the life of the window and decides the title, the label, the query and whether a lookup is
    // offered.
    modo_cartao_ = liga_empresa_frente_caixa("UTILIZA_CARTAO_FIDELIDADE") &&
                   troca_.identifica_cartao_fidelidade;
    setWindowTitle(modo_cartao_ ? QStringLiteral("Informações do Cartão Fidelidade")
                                : QStringLiteral("Informações do Cliente"));
    // This title is shared with other windows, which is why it is set again after a lookup or
    // registration window opened from here.
    titulo_tela_atual = windowTitle();
    ao_mostrar([this] { FormShow(); });
    edtcliente = campo_janela(this, "edtcliente");
    edtnome = campo_janela(this, "edtnome", true);
    edtendereco = campo_janela(this, "edtendereco", true);
    edtbairro = campo_janela(this, "edtbairro", true);
    edtcidade = campo_janela(this, "edtcidade", true);
    edtestado = campo_janela(this, "edtestado", true);
    edtcnpj_cpf = campo_janela(this, "edtcnpj_cpf", true);
    edtie_rg = campo_janela(this, "edtie_rg", true);
    edtfone = campo_janela(this, "edtfone", true);
    edtconsulta_spc = campo_janela(this, "edtconsulta_spc", true);
    memobservacoes = new QPlainTextEdit(this);
    memobservacoes->setObjectName(QStringLiteral("memobservacoes"));
    memobservacoes->setReadOnly(true);
    memobservacoes->setFocusPolicy(Qt::NoFocus);
    // Hidden, not disabled, when the company does not identify the seller.
    campo_vendedor =
        new CampoVendedorFrenteCaixa(this, CampoVendedorFrenteCaixa::SemIdentificacao::Esconde);
    edtobservacao = campo_janela(this, "edtobservacao");
    aniversario_ = new AniversarioFrenteCaixa(this);
    // Both pointers refer to objects held by aniversario_; they are shortcuts, not a second label
    // and timer.
    lblaniversario = aniversario_->lblaniversario;
    Timer1 = aniversario_->Timer1;
    std::tie(btnok, btnsair) = cria_ok_sair([this] { btnokClick(); });

    auto* grade = new QGridLayout;
    const std::pair<QString, QWidget*> linhas[] = {
        {modo_cartao_ ? QStringLiteral("Nº Cartão") : QStringLiteral("Cliente"), edtcliente},
        {QStringLiteral("Razão Social / Nome do Cliente"), edtnome},
        {QStringLiteral("Endereco"), edtendereco},
        {QStringLiteral("Bairro"), edtbairro},
        {QStringLiteral("Cidade"), edtcidade},
        {QStringLiteral("Estado"), edtestado},
        {QStringLiteral("CNPJ / CPF"), edtcnpj_cpf},
        {QStringLiteral("Insc. Estadual / RG"), edtie_rg},
        {QStringLiteral("Telefone"), edtfone},
        {QStringLiteral("Consulta SPC"), edtconsulta_spc},
        {QStringLiteral("Observações"), memobservacoes},
        {QStringLiteral("Observação"), edtobservacao},
    };
    // The customer lookup's button; a card number has no lookup.
    sbcliente = new QToolButton(this);
    sbcliente->setObjectName(QStringLiteral("sbcliente"));
    sbcliente->setText(QStringLiteral("..."));
    sbcliente->setFocusPolicy(Qt::NoFocus);
    sbcliente->setVisible(!modo_cartao_);
    connect(sbcliente, &QToolButton::clicked, this, [this] {
        executa([this] {
            edtcliente->setFocus();
            consulta_cliente();
        });
    });
    // Counts grid rows, not fields: the entry of the observations takes two more rows, for the
    // birthday notice and the seller, so the field after it lands below them.
    int n = 0;
    for (const auto& [rotulo, campo] : linhas) {
        auto* legenda = new QLabel(rotulo);
        grade->addWidget(legenda, n, 0);
        if (campo == edtcliente) {
            auto* codigo = new QHBoxLayout;
            codigo->addWidget(edtcliente);
            codigo->addWidget(sbcliente);
            grade->addLayout(codigo, n++, 1, 1, 3);
            continue;
        }
        grade->addWidget(campo, n++, 1, 1, 3);
        if (campo == memobservacoes) {
            // The birthday notice stands below the observations, or in their place when
            // they are hidden.
            lblobservacoes_ = legenda;
            grade->addWidget(lblaniversario, n++, 0, 1, 4);
            campo_vendedor->coloca(grade, n++);
        }
    }
    monta_janela_frente_caixa(this, grade, {btnok, btnsair});
    // F3 opens the registration that belongs to the focused field, the seller's or the customer's,
    // and does nothing elsewhere.
    defineTecla(Qt::Key_F3, [this] {
        if (focusWidget() == campo_vendedor->edtvendedor) {
            campo_vendedor->cadastra();
            titulo_tela_atual = windowTitle();
            return;
        }
        if (focusWidget() != edtcliente) {
            return;
        }
        if (abre_cadastro_frente_caixa(QStringLiteral("frmcad_pessoa"), this)) {
            titulo_tela_atual = windowTitle();
        }
    });
    // F4 opens the lookup of the focused field. On the buyer's field it works only outside card
    // mode, in line with the hidden button.
    defineTecla(Qt::Key_F4, [this] {
        if (focusWidget() == edtcliente && !modo_cartao_) {
            consulta_cliente();
        } else if (focusWidget() == campo_vendedor->edtvendedor) {
            campo_vendedor->consulta();
            titulo_tela_atual = windowTitle();
        }
    });
}

// Empties what le fills and leaves edtcliente alone, so a refused code stays visible; callers that
// want it gone clear it themselves.
void Tfrmmov_cupom_fiscal_cliente::limpa() {
    for (QLineEdit* e :
         {edtnome, edtendereco, edtbairro, edtcidade, edtestado, edtcnpj_cpf, edtie_rg, edtfone}) {
        e->clear();
    }
    memobservacoes->clear();
    edtconsulta_spc->clear();
}

// Reads the buyer and fills the fields on screen. Text that is no whole number, an empty one
// included, or a code without a row clears those fields and answers with achado false. It does not
// judge TIPO_CLIENTE or the card's state: that is left to the callers.
Tfrmmov_cupom_fiscal_cliente::Comprador Tfrmmov_cupom_fiscal_cliente::le(const QString& codigo) {
    Comprador c;
    bool numero = false;
    const int chave = codigo.trimmed().toInt(&numero);
    if (!numero) {
        limpa();
        return c;
    }
    db::Connection& banco = obtem_conexao_frente_caixa();
    // Position 14 is the date of the SPC check in both modes. Card mode adds the card number at 15
    // and the card's state at 16, and enters through the card table to reach the customer.
    const QString sql =
        QLatin1String(kClienteColunas) + QStringLiteral(", ") +
        cliente_coluna(banco, "CAD_PESSOA", "CL", "CLI_DATA_ULTIMA_CONSULTA_SPC",
                       "CAST(NULL AS DATE)") +
        (modo_cartao_
             ? QStringLiteral(", I.NUMERO_CARTAO_FIDELIDADE, ") +
                   cliente_coluna(banco, "CAD_IT_PESSOA_CARTAO_FIDELIDADE", "I", "INATIVO",
                                  "'Nao'") +
                   QStringLiteral(" FROM CAD_IT_PESSOA_CARTAO_FIDELIDADE I "
                                  "JOIN CAD_PESSOA CL ON CL.CADASTRO = I.CLIENTE "
                                  "LEFT JOIN CAD_CIDADE CI ON CI.CADASTRO = CL.CIDADE "
                                  "WHERE I.NUMERO_CARTAO_FIDELIDADE = :NUMERO_CARTAO_FIDELIDADE")
             : QStringLiteral(
                   " FROM CAD_PESSOA CL LEFT JOIN CAD_CIDADE CI ON CI.CADASTRO = CL.CIDADE "
                   "WHERE CL.CADASTRO = :CADASTRO"));
    db::Statement st(banco, sql.toStdString());
    // The same number is bound under the one parameter name that the chosen query has.
    st.param(modo_cartao_ ? "NUMERO_CARTAO_FIDELIDADE" : "CADASTRO") = chave;
    st.execute();
    if (!st.next()) {
        limpa();
        return c;
    }
    c.achado = true;
    c.cliente = static_cast<int>(st.field(0).asInt64());
    c.nome = st.field(1).asString().trimmed();
    c.tipo = st.field(8).asString().trimmed();
    c.nascimento = st.field(11).isNull()
                       ? QString()
                       : st.field(11).asDate().toString(QStringLiteral("dd/MM/yyyy"));
    // Position 16 exists only in the card query, so it must not be read in the other mode.
    if (modo_cartao_) {
        c.inativo = st.field(16).asString().trimmed();
    }
    edtnome->setText(c.nome);
    edtendereco->setText(st.field(2).asString().trimmed() + QStringLiteral(", ") +
                         st.field(3).asString().trimmed());
    edtbairro->setText(st.field(4).asString().trimmed());
    edtcidade->setText(st.field(6).asString().trimmed());
    edtestado->setText(st.field(7).asString().trimmed());
    edtcnpj_cpf->setText(st.field(9).asString().trimmed());
    edtie_rg->setText(st.field(10).asString().trimmed());
    edtfone->setText(st.field(12).asString().trimmed());
    memobservacoes->setPlainText(st.field(13).asString());
    edtconsulta_spc->setText(st.field(14).isNull()
                                 ? QString()
                                 : st.field(14).asDate().toString(QStringLiteral("dd/MM/yyyy")));
    return c;
}

void Tfrmmov_cupom_fiscal_cliente::Timer1Timer() {
    aniversario_->Timer1Timer();
}

// Restores what troca_ holds and loads its buyer. In card mode an unusable card leaves the field
// empty; in customer mode a missing buyer opens the lookup at once. The warning about the last
// purchase comes at the end, only for a buyer identified.
void Tfrmmov_cupom_fiscal_cliente::FormShow() {
    edtobservacao->setText(troca_.observacao_adicional_cupom);
    aniversario_->para();
    // The last-purchase warning reads the server only while the till reads it.
    aplica_origem_dados_frente_caixa();
    campo_vendedor->mostra(troca_.vendedor_selecionado);
    const bool observacoes = liga_empresa_frente_caixa("USA_OBSERVACAO_CLIENTE_CF");
    memobservacoes->setVisible(observacoes);
    lblobservacoes_->setVisible(observacoes);
    edtcliente->setFocus();
    texto_entrada_ = QString();
    int identificado = 0;
    if (modo_cartao_) {
        const QString numero = QString::number(troca_.numero_cartao_fidelidade);
        const Comprador c = le(numero);
        // A card counts only when its customer has a code above 1 and TIPO_CLIENTE "2".
        if (c.achado && c.cliente > 1 && c.tipo == QLatin1String("2")) {
            edtcliente->setText(numero);
            identificado = c.cliente;
        } else {
            limpa();
            edtcliente->clear();
        }
    } else {
        // Codes 0 and 1 are not read at all: the empty Comprador takes the branch that opens the
        // lookup.
        const Comprador c = troca_.cliente_selecionado > 1
                                ? le(QString::number(troca_.cliente_selecionado))
                                : Comprador{};
        if (c.achado && c.tipo == QLatin1String("2")) {
            edtcliente->setText(QString::number(c.cliente));
            identificado = c.cliente;
        } else {
            // The consumer default is never shown: the lookup opens at once.
            limpa();
            edtcliente->clear();
            identificado = consulta_cliente();
        }
    }
    // Remembers the text just loaded, so that leaving the field without typing does not run the
    // checks again.
    texto_entrada_ = edtcliente->text();
    if (identificado > 0) {
        verifica_ultima_compra_cliente(identificado);
    }
}

// Checks a buyer typed by hand, in this order: the row exists, the registration is up to date, the
// person is a customer, the card is active. A refusal empties the fields that le had filled, and
// the birthday and last-purchase notices come only after all the checks have passed.
void Tfrmmov_cupom_fiscal_cliente::edtclienteExit() {
    if (edtcliente->text() == texto_entrada_) {
        return;
    }
    // Stored before the checks, so that a refused text is not checked a second time while it stays
    // unchanged.
    texto_entrada_ = edtcliente->text();
    // Stops the notice of the previous buyer before another one is read.
    aniversario_->para();
    const Comprador c = le(edtcliente->text());
    if (!c.achado) {
        return;
    }
    if (!cliente_cadastro_em_dia(c.cliente)) {
        limpa();
        return;
    }
    if (c.tipo != QLatin1String("2")) {
        limpa();
        mostra_mensagem(c.nome +
                        QStringLiteral(" não está configurado como Cliente. Verifique..."));
        return;
    }
    // Any state other than "Nao" refuses the card, but the message appears only for "Sim"; an
    // empty state, for example, just clears the fields.
    if (modo_cartao_ && c.inativo != QLatin1String("Nao")) {
        limpa();
        if (c.inativo == QLatin1String("Sim")) {
            mostra_mensagem(kCartaoInativo);
        }
        return;
    }
    aniversario_->mostra(c.nascimento);
    verifica_ultima_compra_cliente(c.cliente);
}

// Opens the customer lookup and loads the choice. A lookup closed without a choice, or a customer
// whose registration is not up to date, answers 0 before le runs, so the fields on screen keep
// their content.
int Tfrmmov_cupom_fiscal_cliente::consulta_cliente() {
    aniversario_->para();
    const int codigo =
        consulta_pessoa_frente_caixa(PessoaFrenteCaixa::Cliente, edtnome->text(), this);
    titulo_tela_atual = windowTitle();
    if (codigo != 0 && cliente_cadastro_em_dia(codigo)) {
        edtcliente->setText(QString::number(codigo));
        // Marks the code as handled, so that leaving the field does not repeat the reading through
        // edtclienteExit.
        texto_entrada_ = edtcliente->text();
        const Comprador c = le(edtcliente->text());
        if (c.achado) {
            aniversario_->mostra(c.nascimento);
            return c.cliente;
        }
    }
    return 0;
}

// Confirms the window. The observation goes into troca_ before the buyer is checked, so it is
// there even if the buyer is refused.
void Tfrmmov_cupom_fiscal_cliente::btnokClick() {
    troca_.observacao_adicional_cupom = edtobservacao->text();
    // The row is read again here, so the outcome rests on the text now in the field and not on an
    // earlier reading.
    const Comprador c = le(edtcliente->text());
    if (!c.achado || (modo_cartao_ && c.inativo != QLatin1String("Nao"))) {
        edtcliente->setFocus();
        mostra_mensagem(modo_cartao_ && c.achado && c.inativo == QLatin1String("Sim")
                            ? kCartaoInativo
                            : kClienteInexistente,
                        true);
    }
    // The seller is checked once the buyer has passed, and the result replaces the one held.
    troca_.vendedor_selecionado = campo_vendedor->confere(troca_.vendedor_selecionado);
    // The customer's code comes from the row, because in card mode the field holds the card
    // number; that number is kept separately and is 0 in customer mode.
    troca_.cliente_selecionado = c.cliente;
    troca_.numero_cartao_fidelidade = modo_cartao_ ? edtcliente->text().toInt() : 0;
    confirma();
}

// Gaining the focus records the text to compare with, and the other control change recognised here
// counts as leaving the field. The event still goes on to the base window in both cases.
bool Tfrmmov_cupom_fiscal_cliente::eventFilter(QObject* alvo, QEvent* evento) {
    if (alvo == edtcliente && troca_de_controle_frente_caixa(evento)) {
        if (evento->type() == QEvent::FocusIn) {
            texto_entrada_ = edtcliente->text();
        } else {
            executa([this] { edtclienteExit(); });
        }
    }
    return JanelaPagamentoFrenteCaixa::eventFilter(alvo, evento);
}

}  // namespace zx
