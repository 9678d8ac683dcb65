/*
 * Looks up a loyalty card number and shows its customer with the points available, blocked and
 * redeemed. Enter in the card field goes through eventFilter to edtnumero_cartaoEnter, which has
 * abre_cliente reopen the query and sum the points; mostra_cliente then copies the current row to
 * the read-only fields. The dataset cdscliente is shared by all these steps and has to be open
 * before limpa can add its blank row, so the constructor opens it with card 0. A number that is
 * not found brings the window back to that blank state.
 */
#include "pos/ucons_cliente_cartao_fidelidade.h"

#include "app/registro_telas.h"
#include "app/sessao.h"
#include "app/udm.h"
#include "common/mensagens.h"
#include "common/ubarra_progresso.h"
#include "common/uglobal.h"
#include "platform/db/statement.h"
#include "platform/ui/abort.h"
#include "platform/ui/formato.h"
#include "pos/dialogos/janela_frente_caixa.h"
#include "sales/botao_janela.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

#include <exception>

namespace zx {
namespace consulta_cartao_fidelidade {

const QString kClienteInexistente =
    QStringLiteral("Cliente não Informado ou Inexistente. Verifique...");

QString pontos(double valor) {
    return ui::formataNumero(valor, QStringLiteral(",0.00"));
}

}  // namespace consulta_cartao_fidelidade

// Points redeemed are those earned less the balance left. A title of 200.00 at 5 percent earns 10
// points; with a balance of 4 and a write-off date, 6 count as redeemed. If its state is
// 'Creditado', the same title also adds its 4 to the available points.
PontosCartaoFidelidade calcula_pontos_cartao_fidelidade(db::Connection& banco, int cliente) {
    // Each title is in one state, so one pass with a sum per state gives what joining the
    // titles three times to themselves by key, once per state, gives.
    db::Statement st(
        banco,
        "SELECT SUM(CASE WHEN R.STATUS_CARTAO_FIDELIDADE = 'Creditado' "
        "THEN R.SALDO_CARTAO_FIDELIDADE END) PONTOS_DISPONIVEIS, "
        "SUM(CASE WHEN R.STATUS_CARTAO_FIDELIDADE = 'Bloqueado' "
        "THEN R.SALDO_CARTAO_FIDELIDADE END) PONTOS_BLOQUEADOS, "
        "SUM(CASE WHEN R.STATUS_CARTAO_FIDELIDADE IN ('Creditado', 'Liquidado') "
        "AND R.DATA_BAIXA_CARTAO_FIDELIDADE IS NOT NULL "
        "THEN R.PERCENTUAL_CARTAO_FIDELIDADE / 100 * R.VALOR - R.SALDO_CARTAO_FIDELIDADE END) "
        "PONTOS_RESGATADOS "
        "FROM MOV_CONTAS_RECEBER R "
        "WHERE R.EMPRESA = :EMPRESA AND R.CLIENTE = :CLIENTE "
        "AND R.NUMERO_CARTAO_FIDELIDADE > 0 AND R.PERCENTUAL_CARTAO_FIDELIDADE > 0");
    st.param("EMPRESA") = empresa_atual;
    st.param("CLIENTE") = cliente;
    st.execute();
    PontosCartaoFidelidade p;
    if (st.next()) {
        // A sum without GROUP BY returns one row even when the customer has no titles, and a state
        // without titles gives NULL. Both cases become 0 here.
        const auto soma = [&st](int coluna) {
            return st.field(coluna).isNull() ? 0.0 : st.field(coluna).asDouble();
        };
        p.disponiveis = soma(0);
        p.bloqueados = soma(1);
        p.resgatados = soma(2);
    }
    return p;
}

// The data module dm must exist already, since the provider takes its connection in the
// initialiser list.
Tfrmcons_cliente_cartao_fidelidade::Tfrmcons_cliente_cartao_fidelidade(QWidget* parent)
    : ui::Janela(parent), dspcliente(dm->Firebird, "CAD_IT_PESSOA_CARTAO_FIDELIDADE") {
    setObjectName(QStringLiteral("frmcons_cliente_cartao_fidelidade"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Consulta do Cartão Fidelidade"));
    titulo_tela_atual = windowTitle();
    edtnumero_cartao = campo_janela(this, "edtnumero_cartao");
    // Digits only, or nothing. The length has no limit here, so a number too large for an int is
    // dealt with in edtnumero_cartaoEnter.
    edtnumero_cartao->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), this));
    edtnome = campo_janela(this, "edtnome", true);
    edtendereco = campo_janela(this, "edtendereco", true);
    edtnumero = campo_janela(this, "edtnumero", true);
    edtbairro = campo_janela(this, "edtbairro", true);
    edtcidade = campo_janela(this, "edtcidade", true);
    edtfone_01 = campo_janela(this, "edtfone_01", true);
    edtcelular = campo_janela(this, "edtcelular", true);
    edtie_rg = campo_janela(this, "edtie_rg", true);
    edtcnpj_cpf = campo_janela(this, "edtcnpj_cpf", true);
    edtpontos_disponiveis = campo_janela(this, "edtpontos_disponiveis", true);
    edtpontos_bloqueados = campo_janela(this, "edtpontos_bloqueados", true);
    edtpontos_resgatados = campo_janela(this, "edtpontos_resgatados", true);
    for (QLineEdit* e : {edtpontos_disponiveis, edtpontos_bloqueados, edtpontos_resgatados}) {
        e->setAlignment(Qt::AlignRight);
    }
    btnlimpar = botao_janela(this, "btnlimpar", QStringLiteral("Limpar"), [this] { limpa(); });
    btnsair = botao_janela(this, "btnsair", QStringLiteral("Sair"), [this] { reject(); });

    auto* corpo = new QVBoxLayout;
    auto* grade = new QGridLayout;
    poe_linhas_frente_caixa(grade, 0,
                            {{QStringLiteral("Nº do Cartão"), edtnumero_cartao},
                             {QStringLiteral("Nome do Cliente"), edtnome},
                             {QStringLiteral("Endereço"), edtendereco},
                             {QStringLiteral("Número"), edtnumero},
                             {QStringLiteral("Bairro"), edtbairro},
                             {QStringLiteral("Cidade"), edtcidade},
                             {QStringLiteral("Fone 01"), edtfone_01},
                             {QStringLiteral("Celular"), edtcelular},
                             {QStringLiteral("IE / RG"), edtie_rg},
                             {QStringLiteral("Cnpj / Cpf"), edtcnpj_cpf}});
    corpo->addLayout(grade);
    auto* caixa_pontos = new QGroupBox(QStringLiteral("Pontos"), this);
    poe_linhas_frente_caixa(new QGridLayout(caixa_pontos), 0,
                            {{QStringLiteral("Disponível ==>"), edtpontos_disponiveis},
                             {QStringLiteral("Bloqueado ==>"), edtpontos_bloqueados},
                             {QStringLiteral("Resgatado ==>"), edtpontos_resgatados}});
    corpo->addWidget(caixa_pontos);
    monta_janela_frente_caixa(this, corpo, {btnlimpar, btnsair});
    // F3 opens the person register only from the card number field. The current title is a global
    // that another window can replace, so it is set again afterwards.
    defineTecla(Qt::Key_F3, [this] {
        if (focusWidget() != edtnumero_cartao) {
            return;
        }
        limpa_selecao_pessoa();
        abreTela(QStringLiteral("frmcad_pessoa"), this);
        titulo_tela_atual = windowTitle();
    });

    // The outer joins keep a card's row even when its customer or city is missing. CADASTRO is
    // then null, which abre_cliente takes as customer 0.
    dspcliente.setSql(
        "SELECT CL.CADASTRO, CL.NOME, CL.ENDERECO, CL.NUMERO_ENDERECO, CL.BAIRRO, CL.CNPJ_CPF, "
        "CL.IE_RG, CL.FONE_01, CL.CELULAR, "
        "       CI.NOME NOME_CIDADE, CI.ESTADO "
        "FROM CAD_IT_PESSOA_CARTAO_FIDELIDADE I "
        "LEFT OUTER JOIN CAD_PESSOA CL ON(CL.CADASTRO = I.CLIENTE) "
        "LEFT OUTER JOIN CAD_CIDADE CI ON(CI.CADASTRO = CL.CIDADE) "
        "WHERE I.NUMERO_CARTAO_FIDELIDADE = :NUMERO_CARTAO_FIDELIDADE");
    cdscliente.setProvider(&dspcliente);
    executa([this] {
        carrega_dados_sessao();
        abre_cliente(0);
    });
}

// Closed here while the provider dspcliente still exists, whatever the order in which the members
// are destroyed.
Tfrmcons_cliente_cartao_fidelidade::~Tfrmcons_cliente_cartao_fidelidade() {
    cdscliente.close();
}

void Tfrmcons_cliente_cartao_fidelidade::showEvent(QShowEvent* evento) {
    ui::Janela::showEvent(evento);
    // Qt sends a show event each time the window reappears. The flag limits the clearing to the
    // first one, so a customer on view is not lost later.
    if (!preparada_) {
        preparada_ = true;
        executa([this] { limpa(); });
    }
}

// The query takes its parameter when it opens, hence the close first. Without a customer the
// points stay at zero and neither the sums nor the progress bar run.
void Tfrmcons_cliente_cartao_fidelidade::abre_cliente(int numero_cartao) {
    cdscliente.close();
    dspcliente.param("NUMERO_CARTAO_FIDELIDADE") = numero_cartao;
    cdscliente.open();
    cdscliente.first();
    const int cliente = cdscliente.isEmpty() || cdscliente.fieldByName("CADASTRO").isNull()
                            ? 0
                            : cdscliente.fieldByName("CADASTRO").asInteger();
    PontosCartaoFidelidade p;
    if (cliente >= 1) {
        inicia_barra_progresso(0, QStringLiteral("Filtrando os Dados. Aguarde..."));
        try {
            p = calcula_pontos_cartao_fidelidade(dm->Firebird, cliente);
        } catch (...) {
            finaliza_barra_progresso();
            throw;
        }
        finaliza_barra_progresso();
    }
    edtpontos_disponiveis->setText(consulta_cartao_fidelidade::pontos(p.disponiveis));
    edtpontos_bloqueados->setText(consulta_cartao_fidelidade::pontos(p.bloqueados));
    edtpontos_resgatados->setText(consulta_cartao_fidelidade::pontos(p.resgatados));
    mostra_cliente();
}

// Works on whatever row is current, found or blank. A null column or a closed dataset shows as
// empty text.
void Tfrmcons_cliente_cartao_fidelidade::mostra_cliente() {
    const auto texto = [this](const char* coluna) {
        if (!cdscliente.active() || cdscliente.isEmpty()) {
            return QString();
        }
        const db::Field& f = cdscliente.fieldByName(coluna);
        return f.isNull() ? QString() : f.asString().trimmed();
    };
    edtnome->setText(texto("NOME"));
    edtendereco->setText(texto("ENDERECO"));
    edtnumero->setText(texto("NUMERO_ENDERECO"));
    edtbairro->setText(texto("BAIRRO"));
    // The separator appears only with a state: Santos and SP give "Santos - SP", while a city
    // without a state stands alone.
    const QString estado = texto("ESTADO");
    edtcidade->setText(estado.isEmpty() ? texto("NOME_CIDADE")
                                        : texto("NOME_CIDADE") + QStringLiteral(" - ") + estado);
    edtfone_01->setText(texto("FONE_01"));
    edtcelular->setText(texto("CELULAR"));
    edtie_rg->setText(texto("IE_RG"));
    edtcnpj_cpf->setText(texto("CNPJ_CPF"));
}

void Tfrmcons_cliente_cartao_fidelidade::limpa() {
    if (!cdscliente.active()) {
        abre_cliente(0);
    }
    // Drops the blank row left by the previous clearing, so that such rows do not pile up. The row
    // serves the display only and is not posted here.
    cdscliente.cancel();
    cdscliente.cancelUpdates();
    // A blank row: every field shows empty.
    cdscliente.append();
    mostra_cliente();
    // The points are not columns of the dataset, so the blank row does not reset them.
    for (QLineEdit* e : {edtpontos_disponiveis, edtpontos_bloqueados, edtpontos_resgatados}) {
        e->setText(consulta_cartao_fidelidade::pontos(0));
    }
    edtnumero_cartao->clear();
    edtnumero_cartao->setFocus();
}

// Returns false only when a number was typed and no customer came of it. An empty field counts as
// true: nothing is looked up and the key goes on as usual.
bool Tfrmcons_cliente_cartao_fidelidade::edtnumero_cartaoEnter() {
    const QString digitado = edtnumero_cartao->text().trimmed();
    if (digitado.isEmpty()) {
        return true;
    }
    bool numero = false;
    // The conversion fails above 2147483647, so 99999999999 passes the validator but ends here as
    // not found, without a query.
    const int cartao = digitado.toInt(&numero);
    bool achado = false;
    if (numero) {
        try {
            abre_cliente(cartao);
            // A row is not enough: a card without a registered customer has no CADASTRO above 0
            // and counts as not found.
            achado = !cdscliente.isEmpty() && cdscliente.fieldByName("CADASTRO").asInteger() > 0;
        } catch (const Abort&) {
            throw;
        } catch (const std::exception&) {
            numero = false;
        }
    }
    // A number that could not be converted or looked up is erased before the message appears. One
    // that was merely not found stays visible until the message is closed.
    if (!numero) {
        edtnumero_cartao->clear();
    }
    if (!achado) {
        mostra_mensagem(consulta_cartao_fidelidade::kClienteInexistente);
        limpa();
    }
    return achado;
}

bool Tfrmcons_cliente_cartao_fidelidade::eventFilter(QObject* alvo, QEvent* evento) {
    if (alvo == edtnumero_cartao && evento->type() == QEvent::KeyPress) {
        const int tecla = static_cast<QKeyEvent*>(evento)->key();
        if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter) {
            // Starts as true so that the key still reaches the base class if the action ends
            // before it assigns a result.
            bool achado = true;
            executa([this, &achado] { achado = edtnumero_cartaoEnter(); });
            // Not found: the cleared window keeps the focus on the card number.
            if (!achado) {
                return true;
            }
        }
    }
    return ui::Janela::eventFilter(alvo, evento);
}

}  // namespace zx
