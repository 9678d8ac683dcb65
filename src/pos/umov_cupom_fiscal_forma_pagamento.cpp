/*
 * Collects the payment forms of the open coupon and finishes the sale. The constructor builds the
 * widgets and opens the coupon in the till's data module; each paga_ method lends the record troca
 * to a dialog, and a confirmed answer updates one amount, the coupon row and the totals.
 * btnfinalizarClick then goes from the TEF request to the printer's totals, payments and closing,
 * and only after that to the financial rows and vouchers. A failure up to the TEF answer unlocks
 * the screen for another try; a refused payment line, closing or save undoes the sale. encerra
 * drops whatever was not saved.
 */
#include "pos/umov_cupom_fiscal_forma_pagamento.h"

#include "app/pos/estado_cupom.h"
#include "app/pos/udm_frente_caixa.h"
#include "app/registro_telas.h"
#include "app/regras_nfe.h"
#include "app/sessao.h"
#include "app/udm.h"
#include "common/arredondamento.h"
#include "common/mensagens.h"
#include "common/ponto_falha.h"
#include "common/rotinas_texto.h"
#include "common/uglobal.h"
#include "finance/receivables/aviso_extrato.h"
#include "forms/estado_consulta.h"
#include "forms/uconsulta.h"
#include "platform/db/error.h"
#include "platform/db/statement.h"
#include "platform/ui/abort.h"
#include "platform/ui/formato.h"
#include "pos/financeiro_cupom.h"
#include "pos/fiscal_printer/ufuncoes_impressora_fiscal.h"
#include "pos/recuperacao_venda.h"
#include "pos/tef/cappta/ufuncoes_cappta.h"
#include "pos/tef/ufuncoes_tef.h"
#include "pos/umov_cupom_fiscal_acrescimo.h"
#include "pos/umov_cupom_fiscal_cliente.h"
#include "pos/umov_cupom_fiscal_condicao_pagamento_crediario.h"
#include "pos/umov_cupom_fiscal_desconto.h"
#include "pos/umov_cupom_fiscal_forma_pagamento_cheque.h"
#include "pos/umov_cupom_fiscal_forma_pagamento_cheque_tef.h"
#include "pos/umov_cupom_fiscal_forma_pagamento_convenio.h"
#include "pos/umov_cupom_fiscal_forma_pagamento_crediario.h"
#include "pos/umov_cupom_fiscal_forma_pagamento_dinheiro.h"
#include "pos/umov_cupom_fiscal_forma_pagamento_seleciona_cartao.h"
#include "pos/umov_cupom_fiscal_resgate_pontuacao_cartao_fidelidade.h"
#include "pos/umov_gera_cupom_fiscal.h"
#include "sales/repasse_titulos.h"
#include "sales/rotinas_venda.h"

#include <QApplication>
#include <QCheckBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

#include <QDateTime>

#include <algorithm>
#include <cmath>
#include <set>

namespace zx {
namespace forma_pagamento_tela {

const QString kTitulo = QStringLiteral("Formas de Pagamento");

// One coupon row, held by the till's data module, is shared by this screen, its helpers and the
// finishing steps, so a value written with grava is what the next reader gets.
db::ClientDataSet& cupom() {
    return dm_frente_caixa->cdscupom_fiscal;
}

// A switch of an open row (company or till), trimmed; empty when the row or column is missing.
QString opcao(db::ClientDataSet& linha, const char* coluna) {
    if (!linha.active() || linha.isEmpty()) {
        return {};
    }
    const db::Field* campo = linha.findField(coluna);
    return campo ? campo->asString().trimmed() : QString();
}
// The switches hold "2" for yes; any other content, or a column that is not there, counts as no.
bool empresa_sim(const char* coluna) {
    return opcao(dm_frente_caixa->qryempresa, coluna) == QLatin1String("2");
}
bool caixa_sim(const char* coluna) {
    return opcao(dm_frente_caixa->cdsfrente_caixa, coluna) == QLatin1String("2");
}
// Cheques checked through TEF: the till uses TEF and the company checks cheques with it.
bool consulta_cheque_tef() {
    return caixa_sim("UTILIZA_TEF") && empresa_sim("USA_CONSULTA_CHEQUE_TEF");
}
bool fora_do_ar() {
    return falha_conexao_servidor || modo_off_line;
}

// The coupon's emission date as the dialogs read it.
QString emissao_cupom() {
    return cupom().fieldByName("EMISSAO").asDate().toString(QStringLiteral("dd/MM/yyyy"));
}

double valor(const char* coluna) {
    return cupom().fieldByName(coluna).asFloat();
}
int inteiro(const char* coluna) {
    return static_cast<int>(cupom().fieldByName(coluna).asInt64());
}
double arredonda_centavos(double v) {
    return arredonda_valor(v, 2);
}

// Puts the coupon in edit state when it is not, and writes the column.
void grava(const char* coluna, const db::Value& v) {
    db::ClientDataSet& c = cupom();
    // After a post() the row has left the edit state, so the finishing steps can go on writing
    // through this function without opening the edit themselves.
    if (c.state() != db::ClientDataSet::State::Edit &&
        c.state() != db::ClientDataSet::State::Insert) {
        c.edit();
    }
    c.fieldByName(coluna).setValue(v);
}

// A label's amount read back: only its digits and commas, with the decimal comma.
double le_rotulo(const QLabel* rotulo) {
    // The "0" in front makes an empty label read as 0. For "1.234,50" the point is dropped and
    // "01234,50" gives 1234.5; a minus sign is dropped as well, so the result is not negative.
    return ui::leNumero(QStringLiteral("0") + extrai_numeros_virgula(rotulo->text())).value_or(0);
}

// The person read where the till reads its customers, with its city and its agreement.
struct Cliente {
    // Stays 0 when no person has the code. Callers also treat 1 as not identified, since that is
    // the code prepara_cupom_finalizacao gives to a sale without a customer.
    int cadastro = 0;
    QString nome, endereco, numero_endereco, bairro, cep, nome_cidade, estado, cnpj_cpf, ie_rg;
    int convenio = 0;
    QString nome_convenio;
    int dia_fechamento_convenio = 0;
    double percentual_desconto_venda = 0;
};

// The left joins keep a person without a city or an agreement; those columns then come back null.
// An unknown code returns the blank record, with cadastro 0, instead of failing.
Cliente le_cliente(int codigo) {
    Cliente c;
    // Every column of the person: the till's copy of the table lacks some of the server's.
    db::Statement st(
        obtem_conexao_frente_caixa(),
        "SELECT CL.*, CI.NOME NOME_CIDADE_CLIENTE, CI.ESTADO ESTADO_CIDADE_CLIENTE, "
        "CO.NOME NOME_CONVENIO_CLIENTE, CO.CON_DIA_FECHAMENTO_CONVENIO DIA_FECHAMENTO_CONVENIO "
        "FROM CAD_PESSOA CL "
        "LEFT OUTER JOIN CAD_CIDADE CI ON (CI.CADASTRO = CL.CIDADE) "
        "LEFT OUTER JOIN CAD_PESSOA CO ON (CO.CADASTRO = CL.CLI_CONVENIO) "
        "WHERE CL.CADASTRO = :CADASTRO");
    st.param("CADASTRO") = codigo;
    st.execute();
    if (!st.next()) {
        return c;
    }
    // Text columns go through this test because the till's copy of the table may lack them; a
    // missing one reads as empty.
    const auto t = [&st](const char* coluna) {
        return st.fieldIndex(coluna) < 0 ? QString() : st.fieldByName(coluna).asString().trimmed();
    };
    c.cadastro = static_cast<int>(st.fieldByName("CADASTRO").asInt64());
    c.nome = t("NOME");
    c.endereco = t("ENDERECO");
    c.numero_endereco = t("NUMERO_ENDERECO");
    c.bairro = t("BAIRRO");
    c.cep = t("CEP");
    c.nome_cidade = t("NOME_CIDADE_CLIENTE");
    c.estado = t("ESTADO_CIDADE_CLIENTE");
    c.cnpj_cpf = t("CNPJ_CPF");
    c.ie_rg = t("IE_RG");
    c.convenio = static_cast<int>(st.fieldByName("CLI_CONVENIO").asInt64());
    c.nome_convenio = t("NOME_CONVENIO_CLIENTE");
    c.dia_fechamento_convenio =
        static_cast<int>(st.fieldByName("DIA_FECHAMENTO_CONVENIO").asInt64());
    c.percentual_desconto_venda = st.fieldByName("CLI_PERCENTUAL_DESCONTO_VENDA").asDouble();
    return c;
}

struct Vendedor {
    bool vendedor = false;  // exists and TIPO_VENDEDOR "2"
    int cadastro = 0;
    QString nome;
    double comissao = 0;
};

// A person with no company of their own (VEN_EMPRESA null) serves every company. The other fields
// are filled even when the person is no salesperson, so callers test the flag vendedor and not
// cadastro.
Vendedor le_vendedor(int codigo) {
    Vendedor v;
    db::Statement st(
        obtem_conexao_frente_caixa(),
        "SELECT CADASTRO, NOME, TIPO_VENDEDOR, VEN_COMISSAO FROM CAD_PESSOA "
        "WHERE CADASTRO = :CADASTRO AND (VEN_EMPRESA = :EMPRESA OR VEN_EMPRESA IS NULL)");
    st.param("CADASTRO") = codigo;
    st.param("EMPRESA") = empresa_atual;
    st.execute();
    if (st.next()) {
        v.vendedor = st.fieldByName("TIPO_VENDEDOR").asString().trimmed() == QLatin1String("2");
        v.cadastro = static_cast<int>(st.fieldByName("CADASTRO").asInt64());
        v.nome = st.fieldByName("NOME").asString();
        v.comissao = st.fieldByName("VEN_COMISSAO").asDouble();
    }
    return v;
}

// The company's active payment conditions numbered up to 19.
std::set<int> condicoes_pagamento() {
    std::set<int> codigos;
    db::Statement st(obtem_conexao_frente_caixa(),
                     "SELECT CADASTRO FROM CAD_CONDICAO_PAGAMENTO WHERE EMPRESA = :EMPRESA "
                     "AND CADASTRO <= 19 AND INATIVO = '1'");
    st.param("EMPRESA") = empresa_atual;
    st.execute();
    while (st.next()) {
        codigos.insert(static_cast<int>(st.fieldByName("CADASTRO").asInt64()));
    }
    return codigos;
}

// The highest of a column of the company's coupons on the server (series optional); empty when
// none.
QString maximo_servidor(const char* sql, const QString* serie) {
    // MAX over no rows still returns one row, holding null, hence the second test below. serie may
    // be null only when the SQL has no :SERIE. The query runs on the server's connection, so
    // callers first make sure that the server is in reach.
    db::Statement st(dm->Firebird, sql);
    st.param("EMPRESA") = empresa_atual;
    if (serie) {
        st.param("SERIE") = *serie;
    }
    st.execute();
    if (!st.next() || st.field(0).isNull()) {
        return {};
    }
    return st.field(0).asString().trimmed();
}

QPushButton* rotulo_botao(QWidget* pai, const char* nome, const QString& texto) {
    auto* b = new QPushButton(texto, pai);
    b->setObjectName(QLatin1String(nome));
    b->setFlat(true);
    b->setFocusPolicy(Qt::NoFocus);
    b->setCursor(Qt::PointingHandCursor);
    return b;
}
QToolButton* figura(QWidget* pai, const char* nome) {
    auto* b = new QToolButton(pai);
    b->setObjectName(QLatin1String(nome));
    b->setAutoRaise(true);
    b->setFocusPolicy(Qt::NoFocus);
    return b;
}
QLabel* rotulo(QWidget* pai, const char* nome, const QString& texto = {}) {
    auto* l = new QLabel(texto, pai);
    l->setObjectName(QLatin1String(nome));
    return l;
}

}  // namespace forma_pagamento_tela

using namespace forma_pagamento_tela;

Tfrmmov_cupom_fiscal_forma_pagamento::Tfrmmov_cupom_fiscal_forma_pagamento(QWidget* pai)
    : JanelaFrenteCaixa(QStringLiteral("frmmov_cupom_fiscal_forma_pagamento"), pai) {
    setWindowTitle(kTitulo);
    setFixedSize(804, 569);
    // monta comes first, because abre_cupom writes to the labels it creates. A refusal or a
    // missing coupon cannot close a dialog still being built, so cupom_inexistente_ is left for
    // showEvent.
    monta();
    if (recusa_fora_do_caixa()) {
        cupom_inexistente_ = true;
        return;
    }
    abre_cupom();
}

Tfrmmov_cupom_fiscal_forma_pagamento::~Tfrmmov_cupom_fiscal_forma_pagamento() {
    // Covers a screen destroyed without passing through done(); after done() the flag encerrada_
    // makes this call do nothing.
    encerra();
}

void Tfrmmov_cupom_fiscal_forma_pagamento::monta() {
    // Each row ties one payment form to the members that receive its widgets, to their names and
    // to the method that pays with it; the loop builds all five from it. The digit 8 of the
    // agreement follows its payment condition, as codes 4 to 7 all belong to the card in FormShow.
    struct Forma {
        QPushButton** rotulo;
        QLabel** valor;
        QToolButton** figura;
        const char* nome;
        const char* nome_valor;
        const char* nome_figura;
        const char* texto;
        void (Tfrmmov_cupom_fiscal_forma_pagamento::*acao)();
    } formas[] = {
        {&lbldinheiro, &lblvalor_dinheiro, &imgdinheiro, "lbldinheiro", "lblvalor_dinheiro",
         "imgdinheiro", "&1 - Dinheiro", &Tfrmmov_cupom_fiscal_forma_pagamento::paga_dinheiro},
        {&lblcrediario, &lblvalor_crediario, &imgcrediario, "lblcrediario", "lblvalor_crediario",
         "imgcrediario", "&2 - Crediário", &Tfrmmov_cupom_fiscal_forma_pagamento::paga_crediario},
        {&lblcheque, &lblvalor_cheque, &imgcheque, "lblcheque", "lblvalor_cheque", "imgcheque",
         "&3 - Cheque", &Tfrmmov_cupom_fiscal_forma_pagamento::paga_cheque},
        {&lblcartao, &lblvalor_cartao, &imgcartao, "lblcartao", "lblvalor_cartao", "imgcartao",
         "&4 - Cartão", &Tfrmmov_cupom_fiscal_forma_pagamento::paga_cartao},
        {&lblconvenio, &lblvalor_convenio, &imgconvenio, "lblconvenio", "lblvalor_convenio",
         "imgconvenio", "&8 - Convênio", &Tfrmmov_cupom_fiscal_forma_pagamento::paga_convenio},
    };
    int y = 40;
    for (const Forma& f : formas) {
        *f.figura = figura(this, f.nome_figura);
        (*f.figura)->setGeometry(30, y, 48, 48);
        *f.rotulo = rotulo_botao(this, f.nome, QString::fromUtf8(f.texto));
        (*f.rotulo)->setGeometry(90, y, 260, 48);
        *f.valor = rotulo(this, f.nome_valor, QStringLiteral("0,00"));
        (*f.valor)->setGeometry(360, y, 140, 48);
        (*f.valor)->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        // The copy outlives this loop: the click handlers run long after the local table is gone,
        // so they must not hold a reference to f.
        const auto acao = f.acao;
        for (QAbstractButton* b :
             {static_cast<QAbstractButton*>(*f.rotulo), static_cast<QAbstractButton*>(*f.figura)}) {
            // The paga_ methods may throw Abort to give up, and each way into them (label,
            // picture, digit key) goes through executa.
            connect(b, &QAbstractButton::clicked, this,
                    [this, acao] { executa([this, acao] { (this->*acao)(); }); });
        }
        y += 58;
    }
    imgcrediario->setEnabled(false);

    const auto par = [this](const char* nome_titulo, const QString& titulo, const char* nome, int x,
                            int yy, int largura) {
        rotulo(this, nome_titulo, titulo)->setGeometry(x, yy, 150, 24);
        QLabel* l = rotulo(this, nome, QStringLiteral("0,00"));
        l->setGeometry(x + 150, yy, largura, 24);
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        return l;
    };
    lbltotal_venda = par("lbltitulo_total_venda", QStringLiteral("Total Venda  R$"),
                         "lbltotal_venda", 530, 40, 110);
    lblvalor_desconto = par("lbltitulo_desconto", QStringLiteral("Desconto  R$"),
                            "lblvalor_desconto", 530, 80, 110);
    lblpercentual_desconto = rotulo(this, "lblpercentual_desconto", QStringLiteral("0,00"));
    lblpercentual_desconto->setGeometry(530, 104, 100, 20);
    lbldesconto_final = rotulo(this, "lbldesconto_final", QStringLiteral("0,00"));
    lbldesconto_final->setGeometry(680, 80, 110, 24);
    lblvalor_acrescimo = par("lbltitulo_acrescimo", QStringLiteral("Acréscimo  R$"),
                             "lblvalor_acrescimo", 530, 130, 110);
    lblpercentual_acrescimo = rotulo(this, "lblpercentual_acrescimo", QStringLiteral("0,00"));
    lblpercentual_acrescimo->setGeometry(530, 154, 100, 20);
    lblacrescimo_final = rotulo(this, "lblacrescimo_final", QStringLiteral("0,00"));
    lblacrescimo_final->setGeometry(680, 130, 110, 24);
    lblrestante =
        par("lbltitulo_restante", QStringLiteral("Restante  R$"), "lblrestante", 530, 190, 110);
    lbltroco = par("lbltitulo_troco", QStringLiteral("Troco  R$"), "lbltroco", 530, 230, 110);
    for (QLabel* l : {lblrestante, lbltroco}) {
        l->setStyleSheet(QStringLiteral("color: red;"));
    }

    const auto dica = [this](const char* nome, const char* texto, int yy) {
        QLabel* l = rotulo(this, nome, QString::fromUtf8(texto));
        l->setGeometry(30, yy, 420, 20);
        return l;
    };
    dica("lbldocumento_manual", "F4 - Registrar Documento Emitido Manualmente", 340);
    lblconsultar_cheque_tef = dica("lblconsultar_cheque_tef", "F7 - Consultar Cheque no TEF", 362);
    cbconsultar_cheque_tef = new QCheckBox(this);
    cbconsultar_cheque_tef->setObjectName(QStringLiteral("cbconsultar_cheque_tef"));
    cbconsultar_cheque_tef->setGeometry(8, 362, 20, 20);
    lblconsulta_cartao_fidelidade =
        dica("lblconsulta_cartao_fidelidade", "F8 - Consulta Cartão Fidelidade", 384);
    lblidentifica_cartao_fidelidade =
        dica("lblidentifica_cartao_fidelidade", "F9 - Identifica Cartão Fidelidade", 406);
    lblresgate_pontuacao = dica("lblresgate_pontuacao", "F10 - Resgate da Pontuação", 428);
    dica("lblidentifica_cliente", "F11 - Identifica Cliente", 450);
    dica("lblfinaliza_cupom", "F12 - Finaliza Cupom Fiscal", 472);

    lbldocumento_nao_fiscal =
        rotulo(this, "lbldocumento_nao_fiscal", QStringLiteral("Serie: 1   Numero: 0000000001"));
    lbldocumento_nao_fiscal->setGeometry(530, 280, 260, 24);
    lblmensagem_tef_operador =
        rotulo(this, "lblmensagem_tef_operador", QStringLiteral("Mensagem ao Operador."));
    lblmensagem_tef_operador->setGeometry(20, 300, 764, 30);
    lblmensagem_tef_operador->setAlignment(Qt::AlignCenter);
    lblmensagem_tef_operador->setStyleSheet(QStringLiteral("color: red;"));

    imgfinalizar = figura(this, "imgfinalizar");
    imgfinalizar->setGeometry(480, 510, 40, 40);
    lblfinalizar = rotulo_botao(this, "lblfinalizar", QStringLiteral("F12 - Finalizar"));
    lblfinalizar->setGeometry(525, 510, 120, 40);
    imgvoltar = figura(this, "imgvoltar");
    imgvoltar->setGeometry(650, 510, 40, 40);
    lblvoltar = rotulo_botao(this, "lblvoltar", QStringLiteral("ESC - Voltar"));
    lblvoltar->setGeometry(690, 510, 100, 40);

    // Beyond the window's edge: reached through F12 and the "F12 - Finalizar" label.
    btnfinalizar = new QPushButton(QStringLiteral("F-12 - Finalizar"), this);
    btnfinalizar->setObjectName(QStringLiteral("btnfinalizar"));
    btnfinalizar->setGeometry(900, 600, 120, 30);
    lblsubtotal_pago = rotulo(this, "lblsubtotal_pago", QStringLiteral("0,00"));
    lblsubtotal_pago->setGeometry(900, 640, 120, 30);

    connect(btnfinalizar, &QPushButton::clicked, this,
            [this] { executa([this] { btnfinalizarClick(); }); });
    for (QAbstractButton* b : {static_cast<QAbstractButton*>(lblfinalizar),
                               static_cast<QAbstractButton*>(imgfinalizar)}) {
        // Label and picture press btnfinalizar instead of calling the method, so they share one
        // path with F12 and with the automatic finishing in abre_cupom.
        connect(b, &QAbstractButton::clicked, btnfinalizar, &QPushButton::click);
    }
    for (QAbstractButton* b :
         {static_cast<QAbstractButton*>(lblvoltar), static_cast<QAbstractButton*>(imgvoltar)}) {
        connect(b, &QAbstractButton::clicked, this, &QDialog::reject);
    }
    connect(cbconsultar_cheque_tef, &QCheckBox::toggled, this,
            [this](bool marcado) { lblmensagem_tef_operador->setVisible(marcado); });

    defineTecla(Qt::Key_F4, [this] { registra_documento_nao_fiscal(); });
    defineTecla(Qt::Key_F5, [this] { informa_desconto(); });
    defineTecla(Qt::Key_F6, [this] { informa_acrescimo(); });
    defineTecla(Qt::Key_F7, [this] { alterna_consulta_cheque_tef(); });
    defineTecla(Qt::Key_F8, [this] { consulta_cartao_fidelidade(); });
    // F9 and F11 open the same identification dialog. The flag set before it is what
    // calcula_pontos_fidelidade later tests to give points for the coupon: F9 turns it on, F11
    // off.
    defineTecla(Qt::Key_F9, [this] {
        if (empresa_sim("UTILIZA_CARTAO_FIDELIDADE")) {
            troca.identifica_cartao_fidelidade = true;
            identifica_cliente();
        }
    });
    defineTecla(Qt::Key_F10, [this] { resgata_pontuacao(); });
    defineTecla(Qt::Key_F11, [this] {
        troca.identifica_cartao_fidelidade = false;
        identifica_cliente();
    });
    defineTecla(Qt::Key_F12, [this] {
        btnfinalizar->setFocus();
        btnfinalizar->click();
    });
}

void Tfrmmov_cupom_fiscal_forma_pagamento::abre_cupom() {
    titulo_tela_atual = windowTitle();
    carrega_dados_sessao_frente_caixa();
    cappta_autenticado = false;
    // Undoes mostra_totais_fixos: the final labels are hidden and the live ones, written by
    // mostra_cupom, are shown.
    for (QLabel* l : {lbldesconto_final, lblacrescimo_final}) {
        l->setText(QStringLiteral("0,00"));
        l->hide();
    }
    for (QLabel* l : {lbltotal_venda, lblvalor_desconto, lblvalor_acrescimo}) {
        l->show();
    }
    Tdm_frente_caixa& f = *dm_frente_caixa;
    f.cdscupom_fiscal.close();
    f.MOV_CUPOM_FISCAL.param("EMPRESA") = empresa_atual;
    f.MOV_CUPOM_FISCAL.param("CAIXA") = numero_caixa;
    f.MOV_CUPOM_FISCAL.param("ANO") = ano_atual;
    f.MOV_CUPOM_FISCAL.param("NUMERO") = numero_documento;
    f.cdscupom_fiscal.open();
    if (f.cdscupom_fiscal.isEmpty() || inteiro("NUMERO") < 1) {
        mostra_mensagem(
            QStringLiteral("Número do Cupom Fiscal não Informado ou Inexistente. Verifique..."));
        cupom_inexistente_ = true;
        // Queued, because the constructor is still running and a dialog not yet shown has nothing
        // to close; the request is served when the event loop turns.
        QMetaObject::invokeMethod(this, &QDialog::reject, Qt::QueuedConnection);
        return;
    }
    // From here on the row is in edit state and the payment methods write into it; encerra cancels
    // it if the sale is not finished.
    f.cdscupom_fiscal.edit();
    troca.cliente_selecionado = inteiro("CLIENTE");
    if (inteiro("VENDEDOR") > 0) {
        troca.vendedor_selecionado = inteiro("VENDEDOR");
    }
    troca.data_emissao_documento = emissao_cupom();
    // A document registered before the screen was left with Esc is still the coupon's.
    troca.serie_documento_nao_fiscal = serie_documento_nao_fiscal;
    troca.numero_documento_nao_fiscal = numero_documento_nao_fiscal;
    // The amounts go to zero before atualiza_totais adds them up, so the amount left starts as the
    // whole total.
    zera_formas_pagamento();
    mostra_cupom();
    atualiza_totais();
    for (db::ClientDataSet* ds : {&f.cdscupom_fiscal_condicao_pagto, &f.cdscontas_receber,
                                  &f.cdsit_contas_receber, &f.cdscheque_recebido}) {
        ds->close();
        ds->open();
    }
    // Without a payment screen the whole total counts as cash and the coupon is finished at once,
    // from within the constructor. btnfinalizarClick tests the same switch to leave out the
    // financial rows.
    if (!ecf::mostra_forma_pagamento) {
        valor_dinheiro = valor("TOTAL_CUPOM_FISCAL");
        lblvalor_dinheiro->setText(mostra_valor(valor_dinheiro));
        atualiza_totais();
        btnfinalizar->click();
    }
}

// preparada_ limits FormShow to the first showing; spontaneous events come from the window system,
// for example when a minimised window returns, and must not reset the screen.
void Tfrmmov_cupom_fiscal_forma_pagamento::showEvent(QShowEvent* evento) {
    JanelaFrenteCaixa::showEvent(evento);
    if (cupom_inexistente_) {
        // Shown after the close request was served: it closes again.
        QMetaObject::invokeMethod(this, &QDialog::reject, Qt::QueuedConnection);
        return;
    }
    if (!preparada_ && !evento->spontaneous()) {
        preparada_ = true;
        executa([this] { FormShow(); });
    }
}

void Tfrmmov_cupom_fiscal_forma_pagamento::FormShow() {
    if (cupom().active() && !cupom().isEmpty() && inteiro("NUMERO") > 0) {
        // All forms are switched off first, then each active condition opens its own: codes 1, 3
        // and 6 open cash, cheque and card. Any one of 4 to 7 is enough for the card.
        for (QPushButton* b : {lbldinheiro, lblcrediario, lblcheque, lblcartao, lblconvenio}) {
            b->setEnabled(false);
        }
        for (int codigo : condicoes_pagamento()) {
            if (codigo == 1) {
                lbldinheiro->setEnabled(true);
            } else if (codigo == 2) {
                lblcrediario->setEnabled(true);
            } else if (codigo == 3) {
                lblcheque->setEnabled(true);
            } else if (codigo >= 4 && codigo <= 7) {
                lblcartao->setEnabled(true);
            } else if (codigo == 8) {
                lblconvenio->setEnabled(true);
            }
        }
        const bool fidelidade = empresa_sim("UTILIZA_CARTAO_FIDELIDADE");
        for (QLabel* l : {lblconsulta_cartao_fidelidade, lblidentifica_cartao_fidelidade,
                          lblresgate_pontuacao}) {
            l->setVisible(fidelidade);
        }
    }
    lblmensagem_tef_operador->hide();
    cbconsultar_cheque_tef->hide();
    lblconsultar_cheque_tef->hide();
    troca.observacao_adicional_cupom.clear();
    mostra_documento_nao_fiscal();
}

// Only what was typed on this screen is cleared; the coupon's own VALOR_DESCONTO and VALOR_JUROS
// stay. A percentual_acrescimo_cupom of 0 is read in paga_crediario as no surcharge typed.
void Tfrmmov_cupom_fiscal_forma_pagamento::zera_formas_pagamento() {
    valor_dinheiro = valor_crediario = valor_cheque = valor_cartao = valor_convenio = 0;
    troca.valor_acrescimo_crediario = 0;
    troca.percentual_acrescimo_cupom = 0;
    for (QLabel* l : {lblpercentual_desconto, lblpercentual_acrescimo, lblvalor_dinheiro,
                      lblvalor_crediario, lblvalor_cheque, lblvalor_cartao, lblvalor_convenio}) {
        l->setText(QStringLiteral("0,00"));
    }
}

double Tfrmmov_cupom_fiscal_forma_pagamento::total_cupom() const {
    return valor("TOTAL_CUPOM_FISCAL");
}

void Tfrmmov_cupom_fiscal_forma_pagamento::atualiza_totais() {
    // All five forms reduce the amount left, but only cash, cheque and card can give change. Total
    // 100.00 with 60.00 in cash and a 50.00 cheque: nothing left, 10.00 change. With 30.00 in cash
    // and 80.00 on instalments: nothing left and no change, since the base is 30.00.
    subtotal_pago = valor_dinheiro + valor_crediario + valor_cheque + valor_cartao + valor_convenio;
    base_troco = valor_dinheiro + valor_cheque + valor_cartao;
    lblsubtotal_pago->setText(mostra_valor(subtotal_pago));
    const double total = total_cupom();
    const double t = arredonda_centavos(total);
    // Amounts equal to the cent leave nothing (a difference below the cent is no "-0,00").
    lblrestante->setText(mostra_valor(
        t >= arredonda_centavos(subtotal_pago) ? std::max(0.0, total - subtotal_pago) : 0.0));
    lbltroco->setText(mostra_valor(
        t >= arredonda_centavos(base_troco) ? 0.0 : std::max(0.0, base_troco - total)));
}

// Read from the label, so it is the amount in cents that the operator sees; atualiza_totais must
// have run after the last change of an amount.
double Tfrmmov_cupom_fiscal_forma_pagamento::valor_restante() const {
    return le_rotulo(lblrestante);
}

void Tfrmmov_cupom_fiscal_forma_pagamento::mostra_cupom() {
    lbltotal_venda->setText(mostra_valor(valor("TOTAL_CUPOM_FISCAL")));
    lblvalor_desconto->setText(mostra_valor(valor("VALOR_DESCONTO")));
    lblvalor_acrescimo->setText(mostra_valor(valor("VALOR_JUROS")));
}

// Products 100.00, services 0, surcharge 5.00 and discount 10.00 give 95.00. The caller writes
// surcharge and discount before this call, and atualiza_totais has to run after it, because the
// amount left is not refreshed here.
void Tfrmmov_cupom_fiscal_forma_pagamento::aplica_total_cupom() {
    grava("TOTAL_CUPOM_FISCAL", arredonda_centavos(valor("TOTAL_PRODUTO") + valor("TOTAL_SERVICO") +
                                                   valor("VALOR_JUROS") - valor("VALOR_DESCONTO")));
    mostra_cupom();
}

// The argument says whether to block: true switches the controls off, false on. btnfinalizarClick
// blocks them while it runs and frees them on the ways out that allow another try.
void Tfrmmov_cupom_fiscal_forma_pagamento::habilita_formas_pagamento(bool bloquear) {
    for (QWidget* w : std::initializer_list<QWidget*>{lbldinheiro, lblcrediario, lblcheque,
                                                      lblcartao, lblconvenio, lblfinalizar,
                                                      lblvoltar, cbconsultar_cheque_tef}) {
        w->setEnabled(!bloquear);
    }
}

// outras_formas leaves out the form being entered, so that form can be opened again and changed:
// total 100.00 with 40.00 in cheques gives the cash dialog a balance of 60.00. confirmado is
// cleared so that only a fresh answer counts.
void Tfrmmov_cupom_fiscal_forma_pagamento::prepara_troca(double outras_formas) {
    troca.valor_pago_outras_formas = outras_formas;
    troca.valor_saldo = total_cupom() - outras_formas;
    troca.confirmado = false;
}

// desconto may be null, which leaves the discount alone. When the code is no salesperson's, the
// method returns before any write to the coupon, discount included.
void Tfrmmov_cupom_fiscal_forma_pagamento::aplica_vendedor(const double* desconto) {
    vendedor_selecionado = troca.vendedor_selecionado;
    const Vendedor v = le_vendedor(troca.vendedor_selecionado);
    if (!v.vendedor) {
        return;
    }
    if (desconto) {
        grava("VALOR_DESCONTO", arredonda_centavos(*desconto));
        aplica_total_cupom();
    }
    grava("VENDEDOR", v.cadastro);
    grava("NOME_VENDEDOR", v.nome);
    grava("PERCENTUAL_COMISSAO", arredonda_centavos(v.comissao));
}

void Tfrmmov_cupom_fiscal_forma_pagamento::paga_dinheiro() {
    prepara_troca(valor_crediario + valor_cheque + valor_cartao + valor_convenio);
    troca.percentual_desconto_item = le_rotulo(lblpercentual_desconto);
    troca.total_desconto = valor("VALOR_DESCONTO");
    // The dialog works on the amount before discount: with 90.00 left and a discount of 10.00
    // already given it receives 100.00. An amount entered before is offered again instead of the
    // rest.
    troca.valor_total_documento =
        (valor_dinheiro > 0 ? valor_dinheiro : valor_restante()) + troca.total_desconto;
    troca = mostra_dialogo_pagamento<Tfrmmov_cupom_fiscal_forma_pagamento_dinheiro>(troca, this);
    titulo_tela_atual = windowTitle();
    if (!troca.confirmado) {
        return;
    }
    valor_dinheiro = troca.valor_total_documento;
    lblvalor_dinheiro->setText(mostra_valor(valor_dinheiro));
    lblpercentual_desconto->setText(mostra_valor(troca.percentual_desconto_item));
    aplica_vendedor(&troca.total_desconto);
    atualiza_totais();
}

// A code up to 1 is no identified customer, so the identification opens first. The operator may
// leave it without choosing, so the code returned can still be 0 or 1 and callers have to allow
// for it.
int Tfrmmov_cupom_fiscal_forma_pagamento::cliente_para_pagamento() {
    if (inteiro("CLIENTE") <= 1) {
        troca.identifica_cartao_fidelidade = false;
        identifica_cliente();
    }
    troca.cliente_selecionado = inteiro("CLIENTE");
    cliente_selecionado = troca.cliente_selecionado;
    return troca.cliente_selecionado;
}

void Tfrmmov_cupom_fiscal_forma_pagamento::paga_crediario() {
    const int cliente = cliente_para_pagamento();
    if (!verifica_bloqueio_crediario_cliente(cliente)) {
        throw Abort();
    }
    // Below 2 covers both an unknown person (0) and the sale without a customer (1); neither is
    // accepted for instalments.
    if (le_cliente(cliente).cadastro < 2) {
        mostra_mensagem(
            QStringLiteral("Pressione a Tecla F11 para Selecionar o Cliente no Crediário"), true);
    }
    prepara_troca(valor_dinheiro + valor_cheque + valor_cartao + valor_convenio);
    // An amount entered before includes the condition's surcharge, which is taken off so that it
    // is not charged twice: 105.00 with a surcharge of 5.00 goes back in as 100.00.
    troca.valor_total_documento =
        valor_crediario > 0 ? valor_crediario - troca.valor_acrescimo_crediario : valor_restante();
    troca.data_emissao_documento = emissao_cupom();
    const bool parcela_unica =
        opcao(dm_frente_caixa->cdsfrente_caixa, "TIPO_CREDIARIO_CUPOM_FISCAL") ==
        QStringLiteral("Parcela Única");
    if (parcela_unica) {
        troca =
            mostra_dialogo_pagamento<Tfrmmov_cupom_fiscal_forma_pagamento_crediario>(troca, this);
    } else {
        troca = mostra_dialogo_pagamento<Tfrmmov_cupom_fiscal_condicao_pagamento_crediario>(troca,
                                                                                            this);
    }
    titulo_tela_atual = windowTitle();
    if (!troca.confirmado) {
        return;
    }
    valor_crediario = troca.valor_total_documento;
    lblvalor_crediario->setText(mostra_valor(valor_crediario));
    // The condition's surcharge is the coupon's only while no surcharge was typed.
    if (!parcela_unica && troca.percentual_acrescimo_cupom == 0) {
        grava("VALOR_JUROS", arredonda_centavos(troca.valor_acrescimo_crediario));
        aplica_total_cupom();
    }
    atualiza_totais();
}

void Tfrmmov_cupom_fiscal_forma_pagamento::paga_cheque() {
    const int cliente = cliente_para_pagamento();
    if (!verifica_bloqueio_cheque_cliente(cliente)) {
        throw Abort();
    }
    prepara_troca(valor_dinheiro + valor_crediario + valor_cartao + valor_convenio);
    troca.valor_total_documento = valor_cheque > 0 ? valor_cheque : valor_restante();
    troca.data_emissao_documento = emissao_cupom();
    if (consulta_cheque_tef()) {
        // The dialog is made on first use and kept for the next opening, so DeleteOnClose is
        // switched off and encerra deletes it. mostra takes the current record each time.
        if (!dialogo_cheque_tef_) {
            dialogo_cheque_tef_ = new Tfrmmov_cupom_fiscal_forma_pagamento_cheque_tef(troca, this);
            dialogo_cheque_tef_->setAttribute(Qt::WA_DeleteOnClose, false);
        }
        troca = dialogo_cheque_tef_->mostra(troca);
    } else {
        if (!dialogo_cheque_) {
            dialogo_cheque_ = new Tfrmmov_cupom_fiscal_forma_pagamento_cheque(troca, this);
            dialogo_cheque_->setAttribute(Qt::WA_DeleteOnClose, false);
        }
        troca = dialogo_cheque_->mostra(troca);
    }
    titulo_tela_atual = windowTitle();
    if (!troca.confirmado) {
        return;
    }
    valor_cheque = troca.valor_total_documento;
    lblvalor_cheque->setText(mostra_valor(valor_cheque));
    grava("CLIENTE", troca.cliente_selecionado);
    // The coupon takes the customer's data from the cheque row the dataset stands on; two columns
    // have other names there, such as CIDADE_CLIENTE from NOME_CIDADE. With no cheque rows these
    // columns stay as they were.
    db::ClientDataSet& cheques = *troca.cds_cheques_pagamento;
    if (cheques.active() && !cheques.isEmpty()) {
        const struct {
            const char* cupom;
            const char* cheque;
        } colunas[] = {
            {"NOME_CLIENTE", "NOME_CLIENTE"},         {"ENDERECO_CLIENTE", "ENDERECO_CLIENTE"},
            {"BAIRRO_CLIENTE", "BAIRRO_CLIENTE"},     {"CEP_CLIENTE", "CEP_CLIENTE"},
            {"CIDADE_CLIENTE", "NOME_CIDADE"},        {"ESTADO_CLIENTE", "ESTADO"},
            {"CNPJ_CPF_CLIENTE", "CNPJ_CPF_CLIENTE"}, {"IE_RG_CLIENTE", "IE_RG_CLIENTE"}};
        for (const auto& c : colunas) {
            grava(c.cupom, cheques.fieldByName(c.cheque).value());
        }
    }
    // The consultation is offered only with an amount in cheques; setting it back to 0 hides the
    // check box, and F7 then does nothing.
    const bool consulta =
        consulta_cheque_tef() && valor_cheque > 0 && caixa_sim("UTILIZA_TEF_CIELO");
    cbconsultar_cheque_tef->setVisible(consulta);
    lblconsultar_cheque_tef->setVisible(consulta);
    habilita_cartao_cheque();
    atualiza_totais();
}

void Tfrmmov_cupom_fiscal_forma_pagamento::habilita_cartao_cheque() {
    // Cheques checked through TEF and a card cannot share one coupon.
    if (!consulta_cheque_tef()) {
        return;
    }
    lblcartao->setEnabled(valor_cheque <= 0);
    lblcheque->setEnabled(valor_cartao <= 0);
}

void Tfrmmov_cupom_fiscal_forma_pagamento::paga_cartao() {
    prepara_troca(valor_dinheiro + valor_crediario + valor_cheque + valor_convenio);
    troca.percentual_desconto_item = le_rotulo(lblpercentual_desconto);
    troca.total_desconto = valor("VALOR_DESCONTO");
    troca.valor_total_documento = valor_cartao > 0 ? valor_cartao : valor_restante();
    troca = mostra_dialogo_pagamento<Tfrmmov_cupom_fiscal_forma_pagamento_seleciona_cartao>(troca,
                                                                                            this);
    titulo_tela_atual = windowTitle();
    if (!troca.confirmado) {
        return;
    }
    valor_cartao = troca.valor_total_documento;
    // The Cappta client sells inside the TEF wait the card kind and instalments chosen here.
    forma_pagamento_cappta = troca.tipo_cartao_pagamento;
    parcelas_cappta = troca.quantidade_parcelas_cartao;
    lblvalor_cartao->setText(mostra_valor(valor_cartao));
    lblcartao->setText(QStringLiteral("&4 - ") + troca.descricao_cartao_selecionado);
    // The card dialog's discount starts at 0 over the amount left: it comes on top of the
    // discount already given (the document's own, the cash dialog's), which it would undo alone.
    const double desconto = valor("VALOR_DESCONTO") + troca.total_desconto;
    aplica_vendedor(&desconto);
    // The kinds listed here must match those of tef_cartao, which decides at finishing whether a
    // card goes through TEF; kind 7 is in neither.
    static const std::set<int> kTiposTef{4, 5, 6, 9, 10};
    lblmensagem_tef_operador->setVisible(caixa_sim("UTILIZA_TEF") && valor_cartao > 0 &&
                                         kTiposTef.count(troca.tipo_cartao_pagamento) > 0);
    habilita_cartao_cheque();
    atualiza_totais();
}

void Tfrmmov_cupom_fiscal_forma_pagamento::paga_convenio() {
    const int cliente = cliente_para_pagamento();
    const Cliente c = le_cliente(cliente);
    // Two different refusals: a customer found but without an agreement is named in the message,
    // while a customer not found has to be selected with F11.
    if (c.cadastro <= 1 || c.convenio <= 0) {
        mostra_mensagem(
            c.cadastro > 0
                ? QStringLiteral("O Cliente ") + c.nome +
                      QStringLiteral(" não possuí nenhum Convênio Cadastrado. Verifique...")
                : QStringLiteral("Pressione a Tecla F11 para Selecionar o Cliente no Convênio"),
            true);
    }
    prepara_troca(valor_dinheiro + valor_crediario + valor_cheque + valor_cartao);
    troca.valor_total_documento = valor_convenio > 0 ? valor_convenio : valor_restante();
    troca = mostra_dialogo_pagamento<Tfrmmov_cupom_fiscal_forma_pagamento_convenio>(troca, this);
    titulo_tela_atual = windowTitle();
    if (!troca.confirmado) {
        return;
    }
    valor_convenio = troca.valor_total_documento;
    lblvalor_convenio->setText(mostra_valor(valor_convenio));
    troca.convenio_selecionado = c.convenio;
    grava("CONVENIO", c.convenio);
    grava("NOME_CONVENIO", c.nome_convenio);
    atualiza_totais();
}

void Tfrmmov_cupom_fiscal_forma_pagamento::identifica_cliente() {
    troca.confirmado = false;
    troca = mostra_dialogo_pagamento<Tfrmmov_cupom_fiscal_cliente>(troca, this);
    titulo_tela_atual = windowTitle();
    if (!troca.confirmado) {
        return;
    }
    cliente_selecionado = troca.cliente_selecionado;
    const Cliente c = le_cliente(troca.cliente_selecionado);
    // The coupon keeps its own copy of name, address and documents, so all of them are written
    // together with the code; a person not found leaves the coupon's data unchanged.
    if (c.cadastro > 0) {
        grava("CLIENTE", c.cadastro);
        grava("NOME_CLIENTE", c.nome);
        grava("ENDERECO_CLIENTE", c.endereco + QStringLiteral(", ") + c.numero_endereco);
        grava("BAIRRO_CLIENTE", c.bairro);
        grava("CEP_CLIENTE", c.cep);
        grava("CIDADE_CLIENTE", c.nome_cidade);
        grava("ESTADO_CLIENTE", c.estado);
        grava("CNPJ_CPF_CLIENTE", c.cnpj_cpf);
        grava("IE_RG_CLIENTE", c.ie_rg);
    }
    // A number below 1 means no loyalty card: the number becomes null and the percent 0, which
    // also clears a card identified earlier.
    if (troca.numero_cartao_fidelidade < 1) {
        grava("NUMERO_CARTAO_FIDELIDADE", db::Value());
        grava("PERCENTUAL_CARTAO_FIDELIDADE", 0.0);
    } else {
        grava("NUMERO_CARTAO_FIDELIDADE", troca.numero_cartao_fidelidade);
        grava("PERCENTUAL_CARTAO_FIDELIDADE",
              arredonda_valor(
                  dm_frente_caixa->qryempresa.fieldByName("PERCENTUAL_CARTAO_FIDELIDADE").asFloat(),
                  3));
    }
    // This discount replaces the one the coupon had. With products of 200.00, no surcharge and 5 %
    // it is 10.00; the base leaves out the old discount so that the new one is not worked out on a
    // reduced amount.
    if (empresa_sim("USA_DESCONTO_CLIENTE_VENDA") && c.percentual_desconto_venda > 0) {
        troca.valor_total_documento =
            valor("TOTAL_PRODUTO") + valor("TOTAL_SERVICO") + valor("VALOR_JUROS");
        troca.percentual_desconto_item = c.percentual_desconto_venda;
        troca.valor_desconto_item = c.percentual_desconto_venda / 100 * troca.valor_total_documento;
        lblpercentual_desconto->setText(mostra_valor(c.percentual_desconto_venda));
        grava("VALOR_DESCONTO", arredonda_centavos(troca.valor_desconto_item));
        aplica_total_cupom();
        atualiza_totais();
    }
    aplica_vendedor(nullptr);
}

// Shared by the discount, the surcharge and the points redemption. The member pointers name the
// record's percent and value, coluna the coupon's column for the value; base must leave out the
// value being changed. With products of 100.00 and a surcharge of 5.00 the discount works on
// 105.00. Without confirmation the coupon stays as it was and false comes back.
bool Tfrmmov_cupom_fiscal_forma_pagamento::altera_valor_cupom(
    const std::function<TrocaPagamento(const TrocaPagamento&)>& dialogo, double base,
    double TrocaPagamento::*percentual, double TrocaPagamento::*valor_troca, const char* coluna,
    QLabel* rotulo_percentual) {
    troca.confirmado = false;
    troca.valor_total_documento = base;
    troca.*percentual = le_rotulo(rotulo_percentual);
    troca.*valor_troca = valor(coluna);
    troca = dialogo(troca);
    titulo_tela_atual = windowTitle();
    if (!troca.confirmado) {
        return false;
    }
    grava(coluna, arredonda_centavos(troca.*valor_troca));
    rotulo_percentual->setText(mostra_valor(troca.*percentual));
    aplica_total_cupom();
    atualiza_totais();
    return true;
}

void Tfrmmov_cupom_fiscal_forma_pagamento::informa_desconto() {
    // Redeemed points and a typed discount share the column VALOR_DESCONTO, so a new discount
    // would overwrite the redemption; it is refused while one stands.
    if (opcao(cupom(), "RESGATE_CARTAO_FIDELIDADE") == QLatin1String("2") &&
        valor("VALOR_DESCONTO") > 0) {
        mostra_mensagem(
            QStringLiteral("O Cupom Fiscal tem Resgate da Pontuação no Cartão Fidelidade\r"
                           "Impossível Utilizar Desconto nesse Cupom Fiscal"),
            true);
    }
    // desconto_permitido_frente_caixa gets this customer to look up a limit of their own.
    troca.cliente_selecionado = inteiro("CLIENTE");
    altera_valor_cupom(
        [this](const TrocaPagamento& t) {
            return mostra_dialogo_pagamento<Tfrmmov_cupom_fiscal_desconto>(t, this);
        },
        valor("TOTAL_PRODUTO") + valor("TOTAL_SERVICO") + valor("VALOR_JUROS"),
        &TrocaPagamento::percentual_desconto_item, &TrocaPagamento::valor_desconto_item,
        "VALOR_DESCONTO", lblpercentual_desconto);
}

void Tfrmmov_cupom_fiscal_forma_pagamento::informa_acrescimo() {
    // The surcharge of the instalment condition uses the same column VALOR_JUROS; changing it here
    // would part it from the amount already entered as credit.
    if (troca.valor_acrescimo_crediario > 0) {
        mostra_mensagem(
            QStringLiteral("O Sistema Identificou que o Acréscimo no Cupom Fiscal já foi Informado "
                           "na Condição de Pagamento CREDIÁRIO.\r\rImpossível Alterar ou Incluir o "
                           "Acréscimo no Cupom Fiscal."),
            true);
    }
    altera_valor_cupom(
        [this](const TrocaPagamento& t) {
            return mostra_dialogo_pagamento<Tfrmmov_cupom_fiscal_acrescimo>(t, this);
        },
        valor("TOTAL_PRODUTO") + valor("TOTAL_SERVICO") - valor("VALOR_DESCONTO"),
        &TrocaPagamento::percentual_acrescimo_cupom, &TrocaPagamento::valor_acrescimo_cupom,
        "VALOR_JUROS", lblpercentual_acrescimo);
}

void Tfrmmov_cupom_fiscal_forma_pagamento::resgata_pontuacao() {
    if (!empresa_sim("UTILIZA_CARTAO_FIDELIDADE")) {
        return;
    }
    troca.cliente_selecionado = inteiro("CLIENTE");
    cliente_selecionado = troca.cliente_selecionado;
    if (le_cliente(troca.cliente_selecionado).cadastro < 2) {
        mostra_mensagem(
            QStringLiteral("Para Efetuar o Resgate dos Pontos do Cartão Fidelidade Pressione a "
                           "Tecla F9"),
            true);
    }
    if (altera_valor_cupom(
            [this](const TrocaPagamento& t) {
                return mostra_dialogo_pagamento<
                    Tfrmmov_cupom_fiscal_resgate_pontuacao_cartao_fidelidade>(t, this);
            },
            valor("TOTAL_PRODUTO") + valor("TOTAL_SERVICO") + valor("VALOR_JUROS"),
            &TrocaPagamento::percentual_desconto_item, &TrocaPagamento::valor_desconto_item,
            "VALOR_DESCONTO", lblpercentual_desconto)) {
        // Marked only after a confirmed redemption. The mark blocks informa_desconto and makes
        // calcula_pontos_fidelidade count the discount as redeemed points.
        grava("RESGATE_CARTAO_FIDELIDADE", QStringLiteral("2"));
    }
}

void Tfrmmov_cupom_fiscal_forma_pagamento::consulta_cartao_fidelidade() {
    if (!empresa_sim("UTILIZA_CARTAO_FIDELIDADE")) {
        return;
    }
    if (fora_do_ar()) {
        mostra_mensagem(
            QStringLiteral("Não Foi Possível Estabelecer Conexão com o Servidor. Verifique..."));
        return;
    }
    abre_tela_ou_avisa(QStringLiteral("frmcons_cliente_cartao_fidelidade"),
                       QStringLiteral("Consulta do Cartão Fidelidade"), this);
    // The screen opened above may leave its own title and code in these globals, so both are set
    // back to this one.
    titulo_tela_atual = windowTitle();
    tela_sistema_atual = busca_codigo_tela_frente_caixa(objectName());
}

void Tfrmmov_cupom_fiscal_forma_pagamento::alterna_consulta_cheque_tef() {
    // The check box is visible only after paga_cheque has found a cheque amount to consult; until
    // then F7 is ignored.
    if (!consulta_cheque_tef() || !cbconsultar_cheque_tef->isVisible()) {
        return;
    }
    cbconsultar_cheque_tef->setFocus();
    cbconsultar_cheque_tef->setChecked(!cbconsultar_cheque_tef->isChecked());
}

// Asks for the series and then for the number of a document issued by hand, and leaves both in the
// record and in globals that outlast the screen. The highest series on the server is proposed. An
// empty series or a number of 0 drops the registration.
void Tfrmmov_cupom_fiscal_forma_pagamento::registra_documento_nao_fiscal() {
    QString sugestao;
    if (!fora_do_ar()) {
        sugestao = maximo_servidor(
            "SELECT MAX(SERIE_DOC_NAO_FISCAL) SERIE FROM MOV_CUPOM_FISCAL WHERE EMPRESA = :EMPRESA",
            nullptr);
    }
    troca.serie_documento_nao_fiscal.clear();
    troca.numero_documento_nao_fiscal = 0;
    const auto pergunta = [this](const QString& titulo, const QString& proposta,
                                 const QString& tipo) {
        // mostra_consulta talks through globals: title and type tell it what to ask, and
        // texto_retorno carries the proposal in and the answer out.
        titulo_campo_consulta = titulo;
        tipo_campo_consulta = tipo;
        texto_retorno = proposta;
        mostra_consulta(this);
        titulo_tela_atual = windowTitle();
        return texto_retorno.trimmed();
    };
    const QString serie = pergunta(QStringLiteral("Série Documento Não Fiscal"), sugestao,
                                   QStringLiteral("ftString"));
    if (serie.isEmpty()) {
        serie_documento_nao_fiscal.clear();
        numero_documento_nao_fiscal = 0;
        mostra_documento_nao_fiscal();
        return;
    }
    troca.serie_documento_nao_fiscal = serie;
    int numero = 0;
    if (!fora_do_ar()) {
        // Each round reads the maximum again, so a number stored meanwhile moves the proposal.
        // With 41 as the highest, 42 is proposed; 42 or more is taken at once, 40 needs a yes, and
        // a no asks again. With no number on record the field starts empty and no confirmation is
        // needed.
        for (;;) {
            const QString maximo = maximo_servidor(
                "SELECT MAX(NUMERO_DOC_NAO_FISCAL) NUMERO FROM MOV_CUPOM_FISCAL "
                "WHERE EMPRESA = :EMPRESA AND SERIE_DOC_NAO_FISCAL = :SERIE",
                &serie);
            const int ultimo = maximo.toInt();
            const int proposto = ultimo > 0 ? ultimo + 1 : 0;
            const QString resposta = pergunta(QStringLiteral("Número Documento Não Fiscal"),
                                              proposto > 0 ? QString::number(proposto) : QString(),
                                              QStringLiteral("ftInteger"));
            // An answer that is no number gives 0, which registers nothing below.
            numero = (QStringLiteral("0") + resposta).toInt();
            // An empty answer registers nothing, so it asks nothing.
            if (resposta.isEmpty() || numero >= proposto ||
                mostra_confirmacao(
                    QStringLiteral("O Número Informado é Inferior ao Último Número Registrado.\r\n"
                                   "Deseja Continuar assim mesmo?"))) {
                break;
            }
        }
    }
    // Series and number go together: without a number the series is dropped as well.
    if (numero <= 0) {
        troca.serie_documento_nao_fiscal.clear();
        troca.numero_documento_nao_fiscal = 0;
    } else {
        troca.numero_documento_nao_fiscal = numero;
    }
    serie_documento_nao_fiscal = troca.serie_documento_nao_fiscal;
    numero_documento_nao_fiscal = troca.numero_documento_nao_fiscal;
    mostra_documento_nao_fiscal();
}

void Tfrmmov_cupom_fiscal_forma_pagamento::mostra_documento_nao_fiscal() {
    if (troca.numero_documento_nao_fiscal > 0) {
        lbldocumento_nao_fiscal->setText(
            QStringLiteral("Serie: ") + troca.serie_documento_nao_fiscal +
            QStringLiteral("   Numero: ") +
            completa_zeros_esquerda(QString::number(troca.numero_documento_nao_fiscal), 10));
        lbldocumento_nao_fiscal->show();
    } else {
        lbldocumento_nao_fiscal->hide();
    }
}

// ---- Finishing -------------------------------------------------------------------------------

namespace finalizacao_cupom {

// A printer step is called again while the operator answers the retry question with yes; true
// when its last attempt did not fail. Each attempt of a coupon step puts the printer in TEF mode
// first (dial-up TEF only).
template <class Passo>
bool passo_cupom(Passo&& passo) {
    do {
        // Both flags are shared with the printer layer and cleared before each attempt: an old yes
        // would repeat the step, an old error would make a good attempt count as failed.
        confirmado = false;
        erro_impressora_fiscal = false;
        ecf::inicia_modo_tef_impressora_fiscal();
        passo();
    } while (confirmado);
    return !erro_impressora_fiscal;
}

QString tipo_tef_empresa() {
    return opcao(dm_frente_caixa->qryempresa, "TIPO_TEF");
}
bool tef_dedicado() {
    return tipo_tef_empresa() == QLatin1String("TEF Dedicado");
}
bool tef_discado() {
    return tipo_tef_empresa() == QLatin1String("TEF Discado");
}

QString texto(const char* coluna) {
    return cupom().fieldByName(coluna).asString().trimmed();
}

}  // namespace finalizacao_cupom

using namespace finalizacao_cupom;

// The kinds that go to TEF when the till uses it; others, kind 7 among them, are registered
// without a TEF card request. The answer depends on valor_cartao, so an amount of 0 means no.
bool Tfrmmov_cupom_fiscal_forma_pagamento::tef_cartao() const {
    const int t = troca.tipo_cartao_pagamento;
    return caixa_sim("UTILIZA_TEF") && valor_cartao > 0 &&
           (t == 4 || t == 5 || t == 6 || t == 9 || t == 10);
}

// A card through TEF goes before the cheque, so the two are not both true for one coupon.
// valor_cheque_consulta has to be filled first, as btnfinalizarClick does.
bool Tfrmmov_cupom_fiscal_forma_pagamento::tef_cheque() const {
    return !tef_cartao() && consulta_cheque_tef() && cbconsultar_cheque_tef->isChecked() &&
           valor_cheque_consulta > 0;
}

void Tfrmmov_cupom_fiscal_forma_pagamento::mostra_totais_fixos(double valor_juros,
                                                               double valor_desconto) {
    for (QLabel* l : {lbltotal_venda, lblvalor_desconto, lblvalor_acrescimo}) {
        l->hide();
    }
    lblacrescimo_final->setText(mostra_valor(valor_juros));
    lbldesconto_final->setText(mostra_valor(valor_desconto));
    lblacrescimo_final->show();
    lbldesconto_final->show();
    repaint();
}

QLabel* Tfrmmov_cupom_fiscal_forma_pagamento::rotulo_mensagem_operador() {
    return lblmensagem_tef_operador;
}

void Tfrmmov_cupom_fiscal_forma_pagamento::habilita_formas_pagamento() {
    habilita_formas_pagamento(false);
}

// Gathers in one record what the voucher printing and the TEF cancellation need from coupon,
// screen and globals. It is built anew at each call, because amounts and TEF answers change during
// finishing.
CupomDocumentosVinculados Tfrmmov_cupom_fiscal_forma_pagamento::documentos_cupom() const {
    CupomDocumentosVinculados d = le_cupom_documentos_vinculados(cupom());
    d.valor_crediario = valor_crediario;
    d.valor_convenio = valor_convenio;
    d.valor_cheque_consulta = valor_cheque_consulta;
    d.valor_desconto_item = valor("VALOR_DESCONTO");
    d.pontos_resgatados = pontos_resgatados;
    d.saldo_disponivel_cartao = saldo_disponivel_cartao;
    d.saldo_bloqueado_cartao = saldo_bloqueado_cartao;
    d.tef_cartao = tef_cartao();
    d.tef_cheque = tef_cheque();
    d.valor_complementar_tef = transacao_tef.campo_200_tef;
    d.dia_fechamento_convenio = dia_fechamento_convenio_;
    // The address of the record's own rows, not a copy, so the result must not be kept after
    // encerra gives troca other rows.
    d.cheques_pagamento = &*troca.cds_cheques_pagamento;
    return d;
}

// Inside this class the member hides the free function of the same name, hence the qualified call.
void Tfrmmov_cupom_fiscal_forma_pagamento::cancela_transacao_tef() {
    ::zx::cancela_transacao_tef(documentos_cupom(), *this);
}

// The order matters: the amounts are checked before any device is used, the TEF answer comes
// before the printer's payments, since the approved amount is printed, and the records follow once
// the printer has closed the coupon. Drawer and vouchers wait until the sale is stored.
void Tfrmmov_cupom_fiscal_forma_pagamento::btnfinalizarClick() {
    // Locks the ways to change a payment while the devices work; each exit below that lets the
    // operator try again unlocks them before it throws.
    habilita_formas_pagamento(true);
    const double restante = valor_restante();
    if (restante > 0) {
        mostra_mensagem(QStringLiteral("Existem ") + mostra_valor(restante) +
                        QStringLiteral(" reais Restante. Informe a Forma de Pagamento"));
        habilita_formas_pagamento(false);
        throw Abort();
    }
    // A card may exceed the total by up to 10.00: for a total of 50.00 an amount of 60.00 passes
    // and 60.01 is refused. Both sides are rounded so that fractions of a cent do not decide.
    if (arredonda_centavos(valor_cartao) > arredonda_centavos(total_cupom() + 10.00)) {
        mostra_mensagem(QStringLiteral(
            "O Valor Pago no Cartão é Maior que o Total do Cupom Fiscal. Verifique..."));
        habilita_formas_pagamento(false);
        throw Abort();
    }
    // Without the payment screen no financial rows are made, so there is no payment form to look
    // up here.
    if (ecf::mostra_forma_pagamento && arredonda_centavos(valor_dinheiro) > 0) {
        // Before the printer: money settled with no form reaches no cash statement, and with none
        // set at all its row cannot be stored, the coupon printed for a sale undone.
        try {
            forma_dinheiro_para_baixa(dm_frente_caixa->Firebird, true);
        } catch (const Abort&) {
            habilita_formas_pagamento(false);
            throw;
        }
    }
    prepara_cupom_finalizacao();
    calcula_pontos_fidelidade();
    dia_fechamento_convenio_ = le_cliente(inteiro("CLIENTE")).dia_fechamento_convenio;
    // Must come before tef_cheque() in the condition below, which tests this amount.
    valor_cheque_consulta = valor_cheque;
    if (tef_cartao() || tef_cheque()) {
        efetua_tef();
        ponto_falha(ponto_venda::kTefAprovado);
        ecf::silencia_erro_impressora = true;
    } else {
        // Set on this path too, so that silence left by an earlier TEF sale does not reach a sale
        // without TEF.
        ecf::silencia_erro_impressora = false;
    }
    registra_pagamentos_impressora();
    fecha_cupom_impressora();
    ponto_falha(ponto_venda::kCupomFechado);

    // Records refused after the printer closed the coupon (a settlement row without its payment
    // form, a database error) undo the sale as a refused save does.
    try {
        const QDateTime fim = ecf::momento_impressora_fiscal();
        grava("DATA_FINAL_EMISSAO", fim.date());
        grava("HORA_FINAL_EMISSAO", fim.time());
        grava("REDE_CARTAO", rede_cartao_tef);
        // A posted row is still a pending change that encerra could cancel; the sale counts as
        // stored only after the save at the end of this block.
        cupom().post();
        if (ecf::mostra_forma_pagamento) {
            gera_financeiro();
        }
        rateia_desconto_acrescimo_cupom();
        // The status changes only after the financial rows and the apportionment have gone
        // through: an exception in either skips these lines.
        grava("STATUS", QStringLiteral("Faturado"));
        cupom().post();
        grava_etapa_venda(cupom(), etapa_venda::kFaturado);
        grava_cupom_fiscal();
    } catch (const Abort&) {
        erro_gravacao = true;
    } catch (const db::Error& e) {
        mostra_erro(e);
        erro_gravacao = true;
    }
    // cancela_cupom_falha throws, so the lines below run only for a stored sale.
    if (erro_gravacao) {
        // The printer closed a coupon the till could not record: it is undone as a power cut
        // would leave it undone, before any drawer, voucher or card confirmation.
        cancela_cupom_falha(true);
    }
    ponto_falha(ponto_venda::kFaturado);
    // These globals outlast the screen and carry the result of the sale; after an undone sale
    // cancela_cupom_falha leaves valor_pago_outras_formas at 0 instead.
    valor_pago_outras_formas = le_rotulo(lblsubtotal_pago);
    valor_total_cupom_finalizado = valor("TOTAL_CUPOM_FISCAL");
    convenio_selecionado = inteiro("CONVENIO");
    valor_desconto_item = valor("VALOR_DESCONTO");

    // The result is ignored: a drawer that does not open does not undo a stored sale.
    passo_cupom([] { ecf::aciona_gaveta_impressora_fiscal(); });
    // The outcome decides what becomes of the sale in flight: a cancelled coupon is undone at the
    // till too, a settled one is closed, and one whose TEF transaction is pending stays in flight.
    const FimDocumentosVinculados documentos =
        imprime_documentos_vinculados_cupom(documentos_cupom(), *this);
    if (documentos == FimDocumentosVinculados::CupomCancelado) {
        // The card was undone and the printer cancelled the coupon: only the till's row is left.
        desfaz_venda_cupom(nullptr, false);
    } else if (pendencia_tef() != kTransacaoPendenteTef) {
        encerra_venda_andamento();
    }
    // A confirmation the manager did not take keeps the sale in flight: the next start or sale
    // confirms it by its coupon.
    accept();
}

void Tfrmmov_cupom_fiscal_forma_pagamento::prepara_cupom_finalizacao() {
    // Writes over the observation, so it comes before the additional text, which is appended. With
    // number 42 and the text "ABC" the column holds "NF 0000000042 " followed by a space and
    // "ABC".
    if (numero_documento_nao_fiscal > 0) {
        grava("NUMERO_DOC_NAO_FISCAL", numero_documento_nao_fiscal);
        grava("SERIE_DOC_NAO_FISCAL", serie_documento_nao_fiscal);
        grava(
            "OBSERVACAO",
            QStringLiteral("NF ") +
                QString::number(numero_documento_nao_fiscal).rightJustified(10, QLatin1Char('0')) +
                QLatin1Char(' '));
    }
    const QString adicional = troca.observacao_adicional_cupom.trimmed();
    if (!adicional.isEmpty()) {
        const QString atual = cupom().fieldByName("OBSERVACAO").asString();
        grava("OBSERVACAO", atual.trimmed().isEmpty()
                                ? troca.observacao_adicional_cupom
                                : atual + QLatin1Char(' ') + troca.observacao_adicional_cupom);
    }
    // A coupon nobody was identified for is stored under person 1, the code the payment methods
    // treat as no customer.
    if (inteiro("CLIENTE") < 1) {
        grava("CLIENTE", 1);
        grava("NOME_CLIENTE", QStringLiteral("VENDA A CONSUMIDOR"));
    }
}

void Tfrmmov_cupom_fiscal_forma_pagamento::calcula_pontos_fidelidade() {
    const bool fidelidade =
        empresa_sim("UTILIZA_CARTAO_FIDELIDADE") && troca.identifica_cartao_fidelidade;
    if (fidelidade) {
        const double juros = arredonda_valor(valor("VALOR_JUROS"), 3);
        const double desconto = arredonda_valor(valor("VALOR_DESCONTO"), 3);
        // The surcharge exceeds the discount, so the total is above the price of the goods and the
        // percent is lowered to match. Products 100.00, surcharge 10.00 and 5 % give 5 / 100 * 100
        // / 110 * 100 = 4.545 %, which on 110.00 yields 5.00 points again. A total of 0 keeps the
        // company's percent.
        if (juros > 0 && (desconto <= 0 || desconto < juros)) {
            // The points never grow with the surcharge.
            const double empresa =
                dm_frente_caixa->qryempresa.fieldByName("PERCENTUAL_CARTAO_FIDELIDADE").asFloat();
            const double total = valor("TOTAL_CUPOM_FISCAL");
            const double percentual =
                total != 0 ? empresa / 100 * (valor("TOTAL_PRODUTO") + valor("TOTAL_SERVICO")) /
                                 total * 100
                           : empresa;
            grava("PERCENTUAL_CARTAO_FIDELIDADE", arredonda_valor(percentual, 3));
        }
    }
    // Runs with or without a loyalty card, which is why the early return comes only after it: the
    // finishing steps go on from a posted row.
    if (cupom().state() != db::ClientDataSet::State::Browse) {
        cupom().post();
    }
    // Cleared before the return, so that points and balances of an earlier coupon do not reach the
    // closing of this one.
    pontos_compra = pontos_compra_bloqueados = pontos_resgatados = 0;
    saldo_disponivel_cartao = saldo_bloqueado_cartao = 0;
    if (!fidelidade) {
        return;
    }
    const double p = valor("PERCENTUAL_CARTAO_FIDELIDADE");
    const double t = valor("TOTAL_CUPOM_FISCAL");
    // What is still owed earns blocked points: with 5 %, a total of 100.00 and 40.00 on
    // instalments, 3 points are free and 2 blocked.
    if (valor_crediario > 0 || valor_convenio > 0) {
        pontos_compra = p * (t - valor_crediario - valor_convenio) / 100;
        pontos_compra_bloqueados = p * (valor_crediario + valor_convenio) / 100;
    } else {
        pontos_compra = p * t / 100;
    }
    // One redeemed point is worth one real, as the discount itself is taken for the number of
    // points.
    if (texto("RESGATE_CARTAO_FIDELIDADE") == QLatin1String("2") && valor("VALOR_DESCONTO") > 0) {
        pontos_resgatados = valor("VALOR_DESCONTO");
    }
    if (!fora_do_ar()) {
        saldo_disponivel_cartao =
            busca_saldo_disponivel_cartao() + pontos_compra - pontos_resgatados;
        saldo_bloqueado_cartao = busca_saldo_bloqueado_cartao() + pontos_compra_bloqueados;
    }
}

// Gets the card or cheque approved before the printer registers any payment. Each failure unlocks
// the screen and throws Abort without cancelling the coupon, so the operator can try again or
// choose another form.
void Tfrmmov_cupom_fiscal_forma_pagamento::efetua_tef() {
    const bool cartao = tef_cartao();
    const QString provedor = identifica_provedor_tef();
    if (!verifica_gerenciador_tef_ativo()) {
        mostra_mensagem(
            tef_discado()
                ? QStringLiteral("  Gerenciador padrão NÃO está ativo!   \r\r")
                : QStringLiteral("  Erro de Comunicação Client SiTef. Favor Ativa-lo   \r\r"));
        habilita_formas_pagamento(false);
        throw Abort();
    }
    // The amount goes in whole cents. llround is needed because 19.99 * 100 comes out just below
    // 1999 in binary, and plain truncation would ask for 1998.
    valor_transacao_tef =
        formata_valor_tef(std::llround((cartao ? valor_cartao : valor_cheque_consulta) * 100));
    data_hora_transacao_tef = QDateTime::currentDateTime();
    comprovante_tef_disponivel = false;
    QString coo;
    // The number read from the printer ties the transaction to this coupon; a printer error stops
    // the sale before any request is made.
    ecf::le_numero_cupom_impressora_fiscal(coo);
    if (erro_impressora_fiscal) {
        habilita_formas_pagamento(false);
        throw Abort();
    }
    numero_cupom_transacao_tef = coo;
    // Set before the request goes out, so a sale cut off from here on is already marked as being
    // at the TEF stage.
    grava_etapa_venda(cupom(), etapa_venda::kTef);
    // These two providers get a written request first; for the others the code goes straight to
    // the wait for the answer further down.
    if (provedor == QLatin1String("Cielo") || provedor == QLatin1String("Convcard")) {
        // What an earlier finishing left unsettled goes before the new request, settled by the
        // coupon it paid. While it stays unsettled no request is written, and there is no
        // reply to wait for.
        if (!resolve_pendencia_tef_cupom()) {
            // An undo the manager did not take was already told by the layer.
            if (pendencia_tef() == kTransacaoPendenteTef) {
                mostra_mensagem(
                    QStringLiteral("Existe uma Transação TEF Anterior Pendente de Confirmação.\r\r"
                                   "Resolva a Transação Pendente Antes de uma Nova Transação."));
            }
            habilita_formas_pagamento(false);
            throw Abort();
        }
        bool enviada = false;
        if (cartao) {
            enviada = solicita_transacao_cartao_tef();
        } else {
            db::ClientDataSet& ch = *troca.cds_cheques_pagamento;
            const auto campo = [&ch](const char* coluna) {
                return ch.fieldByName(coluna).asString().trimmed();
            };
            ChequeTef cheque;
            cheque.banco = campo("BANCO");
            cheque.agencia = campo("AGENCIA");
            cheque.digito_agencia = campo("AGENCIA_DIGITO_VERIFICADOR");
            cheque.conta = campo("NUMERO_CONTA");
            cheque.digito_conta = campo("NUMERO_CONTA_DIGITO_VERIFICADOR");
            cheque.numero = campo("NUMERO_CHEQUE");
            cheque.digito_cheque = campo("CHEQUE_DIGITO_VERIFICADOR");
            cheque.cnpj_cpf = extrai_somente_numeros(campo("CNPJ_CPF_CLIENTE"));
            cheque.vencimento =
                ch.fieldByName("VENCIMENTO").asDate().toString(QStringLiteral("dd/MM/yyyy"));
            define_cheque_tef(cheque);
            enviada = solicita_consulta_cheque_tef();
        }
        if (!enviada) {
            // A request the layer did not write has no reply to wait for.
            habilita_formas_pagamento(false);
            throw Abort();
        }
    }
    // Cleared before the wait, because REDE_CARTAO is written to the coupon later and would
    // otherwise show the network of an earlier card.
    rede_cartao_tef.clear();
    if (aguarda_resposta_tef(lblmensagem_tef_operador) != 1) {
        habilita_formas_pagamento(false);
        throw Abort();
    }
}

// Prints the totals and then one line for each form with an amount, the card last. The stage is
// recorded before each printer command, so that an interrupted sale shows how far it had got.
void Tfrmmov_cupom_fiscal_forma_pagamento::registra_pagamentos_impressora() {
    const double juros = valor("VALOR_JUROS");
    const double desconto = valor("VALOR_DESCONTO");
    grava_etapa_venda(cupom(), etapa_venda::kTotalizacao);
    if (!passo_cupom([&] { ecf::inicia_fechamento_cupom_fiscal(juros, desconto); })) {
        // With dedicated TEF the whole coupon is cancelled, and that call throws; otherwise only
        // the transaction is undone and the coupon can be finished again.
        if (tef_dedicado()) {
            cancela_cupom_falha(true);
        }
        // The coupon stays open on the printer: finishing may be tried again.
        ecf::silencia_erro_impressora = false;
        cancela_transacao_tef();
        lblmensagem_tef_operador->hide();
        lblmensagem_tef_operador->clear();
        lblmensagem_tef_operador->repaint();
        habilita_formas_pagamento(false);
        throw Abort();
    }
    // The printer has taken the totals, so from here on a failed step undoes the sale instead of
    // offering another try.
    grava("CUPOM_FISCAL_TOTALIZADO", QStringLiteral("2"));
    cupom().post();

    // The printer shows the name of the payment condition, taken from the first instalment row.
    // With the single-instalment type, no rows or a blank name it prints CREDIARIO.
    QString crediario = QStringLiteral("CREDIARIO");
    if (opcao(dm_frente_caixa->cdsfrente_caixa, "TIPO_CREDIARIO_CUPOM_FISCAL") !=
        QLatin1String("Parcela Única")) {
        db::ClientDataSet& parcelas = *troca.cds_parcelas_crediario;
        if (parcelas.active() && !parcelas.isEmpty()) {
            parcelas.first();
            const QString d =
                parcelas.fieldByName("DESCRICAO_CONDICAO_PAGAMENTO").asString().trimmed();
            if (!d.isEmpty()) {
                crediario = d;
            }
        }
    }
    // Forms without an amount are passed over. A failure undoes the sale and its TEF transaction
    // and throws, so no further form is registered.
    const auto registra = [this](const QString& forma, int parcelas, double v) {
        if (v <= 0) {
            return;
        }
        grava_etapa_venda(etapa_venda::pagamento(forma));
        if (!passo_cupom([&] { ecf::efetua_forma_pagamento_impressora(forma, parcelas, v); })) {
            cancela_cupom_falha(true);
        }
    };
    registra(QStringLiteral("DINHEIRO"), 1, valor_dinheiro);
    registra(crediario, troca.quantidade_parcelas_crediario, valor_crediario);
    registra(QStringLiteral("CONVENIO"), 1, valor_convenio);
    registra(QStringLiteral("CHEQUE"), 1, valor_cheque);
    if (valor_cartao <= 0) {
        return;
    }
    const int tipo = troca.tipo_cartao_pagamento;
    // Kind 7 makes no TEF request (see tef_cartao), so a failure here undoes the sale without a
    // TEF cancellation.
    if (tipo == 7) {
        grava_etapa_venda(etapa_venda::pagamento(QStringLiteral("CARTAO")));
        if (!passo_cupom([&] {
                ecf::efetua_forma_pagamento_impressora(
                    QStringLiteral("CARTAO"), troca.quantidade_parcelas_cartao, valor_cartao);
            })) {
            cancela_cupom_falha(false);
        }
        return;
    }
    const bool tef = caixa_sim("UTILIZA_TEF");
    if (tef) {
        // The amount the card company approved.
        valor_cartao = valor_aprovado_cartao_tef(transacao_tef.campo_200_tef);
        lblvalor_cartao->setText(mostra_valor(valor_cartao));
        // The approved amount may differ from the one asked for, so the label, the amount left and
        // the change are brought in line before it is printed.
        atualiza_totais();
    }
    QString forma = QStringLiteral("CARTAO");
    // Credit (kinds 4 and 9) and debit (5 and 10) are told apart only without TEF; the other cases
    // are printed as CARTAO.
    if (!tef && (tipo == 4 || tipo == 9)) {
        forma = QStringLiteral("CARTAO CREDITO");
    } else if (!tef && (tipo == 5 || tipo == 10)) {
        forma = QStringLiteral("CARTAO DEBITO");
    }
    registra(forma, troca.quantidade_parcelas_cartao, valor_cartao);
}

void Tfrmmov_cupom_fiscal_forma_pagamento::fecha_cupom_impressora() {
    const double total = valor("TOTAL_CUPOM_FISCAL");
    // The taxes go to the printer twice, as amounts and as fractions of the total: 18.00 of 100.00
    // gives 0.18. A total of 0 gives 0 and avoids the division.
    const auto fracao = [total](double imposto) { return total != 0 ? imposto / total : 0.0; };
    const double nacional = valor("VALOR_IMPOSTO_NACIONAL");
    const double importacao = valor("VALOR_IMPOSTO_IMPORTACAO");
    const double estadual = valor("VALOR_IMPOSTO_ESTADUAL");
    const double municipal = valor("VALOR_IMPOSTO_MUNICIPAL");
    grava_etapa_venda(cupom(), etapa_venda::kFechamento);
    const bool fechou = passo_cupom([&] {
        ecf::termina_fechamento_cupom_fiscal(
            texto("VENDEDOR"), texto("NOME_VENDEDOR"), texto("CLIENTE"), texto("NOME_CLIENTE"),
            texto("CNPJ_CPF_CLIENTE"), texto("ENDERECO_CLIENTE"), texto("BAIRRO_CLIENTE"),
            texto("CEP_CLIENTE"), texto("CIDADE_CLIENTE"), texto("ESTADO_CLIENTE"),
            texto("OBSERVACAO"), valor_crediario, valor_convenio, dia_fechamento_convenio_,
            valor("PERCENTUAL_CARTAO_FIDELIDADE"), pontos_resgatados, saldo_disponivel_cartao,
            saldo_bloqueado_cartao, nacional, importacao, estadual, municipal, fracao(nacional),
            fracao(importacao), fracao(estadual), fracao(municipal));
    });
    if (!fechou) {
        cancela_cupom_falha(true);
    }
}

void Tfrmmov_cupom_fiscal_forma_pagamento::gera_financeiro() {
    documento_referencia = numero_caixa;
    cliente_selecionado = inteiro("CLIENTE");
    vendedor_selecionado = inteiro("VENDEDOR");
    EntradaFinanceiroCupom e = monta_entrada_financeiro_cupom(cupom(), troca);
    e.valor_dinheiro = valor_dinheiro;
    e.valor_crediario = valor_crediario;
    e.valor_cheque = valor_cheque;
    e.valor_cartao = valor_cartao;
    e.valor_convenio = valor_convenio;
    // The recebido_ figures come from the labels, that is, as shown to the operator, beside the
    // amounts as the screen holds them; instalment credit has none.
    e.recebido_dinheiro = le_rotulo(lblvalor_dinheiro);
    e.recebido_cheque = le_rotulo(lblvalor_cheque);
    e.recebido_cartao = le_rotulo(lblvalor_cartao);
    e.recebido_convenio = le_rotulo(lblvalor_convenio);
    gera_financeiro_cupom(e);
}

// Undoes a sale the printer or the save refused. It ends in Abort, so callers need no return after
// it. With desfaz_tef false an empty function is passed and this method starts no TEF
// cancellation.
void Tfrmmov_cupom_fiscal_forma_pagamento::cancela_cupom_falha(bool desfaz_tef) {
    std::function<void()> desfaz;
    if (desfaz_tef) {
        desfaz = [this] { cancela_transacao_tef(); };
    }
    // Must run before reject(): closing leads to encerra, which cancels the coupon's changes and
    // replaces the cheque rows that the TEF undo still reads through documentos_cupom.
    desfaz_venda_cupom(desfaz, true);
    cliente_selecionado = 0;
    valor_pago_outras_formas = 0;
    reject();
    throw Abort();
}

bool Tfrmmov_cupom_fiscal_forma_pagamento::eventFilter(QObject* alvo, QEvent* evento) {
    if (evento->type() == QEvent::KeyPress) {
        auto* w = qobject_cast<QWidget*>(alvo);
        const auto* tecla = static_cast<QKeyEvent*>(evento);
        // The digits work without Alt only while no text field has the focus, and only for widgets
        // of this window, so a dialog open above it keeps its own keys.
        if (w && w->window() == this && tecla->modifiers() == Qt::NoModifier &&
            !qobject_cast<QLineEdit*>(QApplication::focusWidget())) {
            struct {
                int tecla;
                QPushButton* rotulo;
                void (Tfrmmov_cupom_fiscal_forma_pagamento::*acao)();
            } const formas[] = {
                {Qt::Key_1, lbldinheiro, &Tfrmmov_cupom_fiscal_forma_pagamento::paga_dinheiro},
                {Qt::Key_2, lblcrediario, &Tfrmmov_cupom_fiscal_forma_pagamento::paga_crediario},
                {Qt::Key_3, lblcheque, &Tfrmmov_cupom_fiscal_forma_pagamento::paga_cheque},
                {Qt::Key_4, lblcartao, &Tfrmmov_cupom_fiscal_forma_pagamento::paga_cartao},
                {Qt::Key_8, lblconvenio, &Tfrmmov_cupom_fiscal_forma_pagamento::paga_convenio},
            };
            for (const auto& f : formas) {
                if (tecla->key() == f.tecla) {
                    if (f.rotulo->isEnabled()) {
                        const auto acao = f.acao;
                        executa([this, acao] { (this->*acao)(); });
                    }
                    // The key is consumed even when its form is switched off, so the digit does
                    // not reach the focused widget.
                    return true;
                }
            }
        }
    }
    return JanelaFrenteCaixa::eventFilter(alvo, evento);
}

// accept() and reject() both end in done(), so pending changes are dropped whichever way the
// dialog closes, before the base class hides it.
void Tfrmmov_cupom_fiscal_forma_pagamento::done(int resultado) {
    encerra();
    JanelaFrenteCaixa::done(resultado);
}

// Does its work once, whether done() or the destructor comes first, and does nothing when the data
// module is already gone, as the datasets belong to it.
void Tfrmmov_cupom_fiscal_forma_pagamento::encerra() {
    if (encerrada_ || !dm_frente_caixa) {
        return;
    }
    encerrada_ = true;
    Tdm_frente_caixa& f = *dm_frente_caixa;
    // Nothing typed here reaches the database unless the coupon was finished.
    for (db::ClientDataSet* ds :
         {&f.cdsit_cupom_fiscal, &f.cdscupom_fiscal, &f.cdscupom_fiscal_condicao_pagto,
          &f.cdsit_contas_receber, &f.cdscheque_recebido, &f.cdscontas_receber}) {
        if (!ds->active()) {
            continue;
        }
        // Changes sit in two layers: cancel() drops the row still being edited, then
        // cancelUpdates() drops the rows posted but not saved.
        if (ds->state() == db::ClientDataSet::State::Edit ||
            ds->state() == db::ClientDataSet::State::Insert) {
            ds->cancel();
        }
        if (ds->changeCount() > 0) {
            ds->cancelUpdates();
        }
    }
    for (db::ClientDataSet* ds : {&f.cdscupom_fiscal_condicao_pagto, &f.cdsit_contas_receber,
                                  &f.cdscheque_recebido, &f.cdscontas_receber}) {
        ds->close();
    }
    // New row sets take the place of the instalments and cheques typed on this screen.
    troca.cds_parcelas_crediario = LinhasTroca(cria_parcelas_crediario());
    troca.cds_cheques_pagamento = LinhasTroca(cria_cheques_pagamento());
    // A dialog that was never opened is null here, and deleting null does nothing.
    delete dialogo_cheque_.data();
    delete dialogo_cheque_tef_.data();
}

}  // namespace zx
