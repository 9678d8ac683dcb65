#include "pos/umov_cupom_fiscal_consulta.h"

#include "app/pos/udm_frente_caixa.h"
#include "app/registro_telas.h"
#include "app/regras_nfe.h"
#include "app/sessao.h"
#include "app/teclas_cadastro.h"
#include "app/udm.h"
#include "common/log_erro.h"
#include "common/mensagens.h"
#include "common/privilegios.h"
#include "common/uglobal.h"
#include "forms/aciona_impressao_dos.h"
#include "forms/estado_consulta.h"
#include "forms/relatorio.h"
#include "forms/udestino.h"
#include "platform/db/statement.h"
#include "platform/report/report.h"
#include "platform/report/row_source.h"
#include "platform/ui/abort.h"
#include "platform/ui/fonte_dados.h"
#include "platform/ui/formato.h"
#include "platform/ui/ligacao_campo.h"
#include "platform/ui/modelo_grade.h"
#include "pos/dialogos/janela_frente_caixa.h"
#include "pos/tef/ufuncoes_tef.h"

#include <QDate>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

namespace zx {
namespace {

const QString kCupomTela = QStringLiteral("frmmov_cupom_fiscal_consulta");
const QString kCupomTitulo = QStringLiteral("Consulta dos Cupons Fiscais Emitidos");
// The rights of the receipts are those of the till's coupon screen.
const QString kCupomTelaDireitos = QStringLiteral("frmmov_cupom_fiscal");
const QString kCupomTelaCappta = QStringLiteral("frmfuncoes_administrativas_cappta");

const char* const kCupomCabecalho =
    R"sql(SELECT * FROM PRO_MOV_CUPOM_FISCAL(:EVENTO, :EMPRESA, :CAIXA, :ANO, :NUMERO))sql";
const char* const kCupomItens =
    R"sql(SELECT * FROM PRO_MOV_IT_CUPOM_FISCAL(:EVENTO, :EMPRESA, :CAIXA, :ANO, :NUMERO))sql";
const char* const kCupomPagamentos =
    R"sql(SELECT * FROM PRO_MOV_CUPOM_CONDICAO_PAGTO(:EVENTO, :EMPRESA, :CAIXA, :ANO, :NUMERO))sql";
const char* const kCupomComprovanteVenda =
    R"sql( SELECT FIRST 1 (CAPPTA_COMPROVANTE_NUM_CTRL) COMPROVANTE
 FROM MOV_CUPOM_FISCAL C
 WHERE C.EMPRESA = :EMPRESA
   AND C.CAIXA = :CAIXA
   AND C.SERIE_DOCUMENTO = :ANO
   AND C.NUMERO_DOCUMENTO = :NUMERO
   AND C.DOCUMENTO = :DOCUMENTO)sql";

QString cupom_texto(db::ClientDataSet& ds, const char* campo) {
    if (!ds.active() || ds.isEmpty()) {
        return {};
    }
    const db::Field* f = ds.findField(campo);
    return f && !f->isNull() ? f->asString().trimmed() : QString();
}

double cupom_valor(db::ClientDataSet& ds, const char* campo) {
    const db::Field* f = ds.active() && !ds.isEmpty() ? ds.findField(campo) : nullptr;
    return f && !f->isNull() ? f->asFloat() : 0.0;
}

QString cupom_empresa(const char* campo) {
    return cupom_texto(dm->qryempresa, campo);
}

void cupom_parametros(db::Provider& p, const QString& evento, const QString& caixa, int ano,
                      int numero) {
    p.param("EVENTO") = evento;
    p.param("EMPRESA") = empresa_atual;
    p.param("CAIXA") = caixa;
    p.param("ANO") = ano;
    p.param("NUMERO") = numero;
}

QTableView* cupom_grade(QWidget* pai, const char* nome, db::ClientDataSet& ds,
                        std::vector<ui::ColunaGrade> colunas) {
    auto* grade = new QTableView(pai);
    grade->setObjectName(QString::fromLatin1(nome));
    grade->setSelectionBehavior(QAbstractItemView::SelectRows);
    grade->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grade->verticalHeader()->hide();
    auto* modelo = new ui::ModeloGrade(ds, grade);
    modelo->defineColunas(std::move(colunas));
    ui::ligaGrade(grade, modelo);
    return grade;
}

}  // namespace

Tfrmmov_cupom_fiscal_consulta::Tfrmmov_cupom_fiscal_consulta(QWidget* parent)
    : ui::Janela(parent),
      prvcupom_fiscal_(dm->Firebird, "MOV_CUPOM_FISCAL"),
      prvit_cupom_fiscal_(dm->Firebird, "MOV_IT_CUPOM_FISCAL"),
      prvcondicao_pagto_(dm->Firebird, "MOV_CUPOM_FISCAL_CONDICAO_PAGTO") {
    setObjectName(kCupomTela);
    setWindowTitle(kCupomTitulo);
    titulo_tela_atual = kCupomTitulo;
    carrega_dados_sessao();

    prvcupom_fiscal_.setSql(kCupomCabecalho);
    prvit_cupom_fiscal_.setSql(kCupomItens);
    prvcondicao_pagto_.setSql(kCupomPagamentos);
    cdscupom_fiscal_.setProvider(&prvcupom_fiscal_);
    cdsit_cupom_fiscal_.setProvider(&prvit_cupom_fiscal_);
    cdscupom_fiscal_condicao_pagto_.setProvider(&prvcondicao_pagto_);

    auto* layout = new QVBoxLayout(this);
    auto* cabecalho = new QGridLayout;
    layout->addLayout(cabecalho);
    int coluna = 0;
    const auto rotulado = [&](QWidget* w, const QString& rotulo, int linha, int largura) {
        auto* l = new QLabel(rotulo, this);
        cabecalho->addWidget(l, linha * 2, coluna);
        cabecalho->addWidget(w, linha * 2 + 1, coluna);
        if (largura > 0) {
            w->setFixedWidth(largura);
        }
        ++coluna;
    };
    const auto edit = [&](const char* nome, const QString& rotulo, const char* campo, int linha,
                          int largura, const QString& formato = {}) {
        auto* e = new QLineEdit(this);
        e->setObjectName(QString::fromLatin1(nome));
        e->setReadOnly(true);
        e->setFocusPolicy(Qt::NoFocus);
        ui::ligaEdit(e, cdscupom_fiscal_, campo, ui::FormatoCampo{formato, {}, {}});
        rotulado(e, rotulo, linha, largura);
        return e;
    };

    edtcaixa_ = new QLineEdit(this);
    edtcaixa_->setObjectName(QStringLiteral("edtcaixa"));
    edtcaixa_->setMaxLength(3);
    rotulado(edtcaixa_, QStringLiteral("Caixa"), 0, 45);
    edtano_ = new QLineEdit(this);
    edtano_->setObjectName(QStringLiteral("edtano"));
    edtano_->setMaxLength(4);
    rotulado(edtano_, QStringLiteral("Ano"), 0, 50);
    edtnumero_ = new QLineEdit(this);
    edtnumero_->setObjectName(QStringLiteral("edtnumero"));
    rotulado(edtnumero_, QStringLiteral("Nº Sequencial"), 0, 80);
    auto* navegacao = new QWidget(this);
    auto* linhaNavegacao = new QHBoxLayout(navegacao);
    linhaNavegacao->setContentsMargins(0, 0, 0, 0);
    sbconsulta_ = new QToolButton(navegacao);
    sbconsulta_->setObjectName(QStringLiteral("sbconsulta"));
    sbconsulta_->setText(QStringLiteral("..."));
    sbconsulta_->setFocusPolicy(Qt::NoFocus);
    btnAnterior_ = new QPushButton(QStringLiteral("<"), navegacao);
    btnAnterior_->setObjectName(QStringLiteral("btnAnterior"));
    btnProximo_ = new QPushButton(QStringLiteral(">"), navegacao);
    btnProximo_->setObjectName(QStringLiteral("btnProximo"));
    for (QWidget* w : {static_cast<QWidget*>(sbconsulta_), static_cast<QWidget*>(btnAnterior_),
                       static_cast<QWidget*>(btnProximo_)}) {
        w->setFocusPolicy(Qt::NoFocus);
        linhaNavegacao->addWidget(w);
    }
    rotulado(navegacao, QString(), 0, 0);
    edit("edtnumero_cupom_fiscal", QStringLiteral("Nº Cupom (COO)"), "NUMERO_CUPOM_FISCAL", 0, 80);
    edit("edtnumero_contador_cupom_fiscal", QStringLiteral("Nº CCF"),
         "NUMERO_CONTADOR_CUPOM_FISCAL", 0, 70);
    edit("edtemissao", QStringLiteral("Emissão"), "EMISSAO", 0, 85);
    edit("edthora", QStringLiteral("Hora"), "HORA", 0, 70);
    lblstatus_ = new QLabel(this);
    lblstatus_->setObjectName(QStringLiteral("lblstatus"));
    lblstatus_->setStyleSheet(QStringLiteral("color: red; font-weight: bold;"));
    lbltipo_documento_ = new QLabel(this);
    lbltipo_documento_->setObjectName(QStringLiteral("lbltipo_documento"));
    lbltipo_documento_->setStyleSheet(QStringLiteral("color: blue; font-weight: bold;"));
    cabecalho->addWidget(lblstatus_, 1, coluna);
    cabecalho->addWidget(lbltipo_documento_, 1, coluna + 1);
    coluna = 0;
    edit("edtcliente", QStringLiteral("Cliente"), "CLIENTE", 1, 60);
    edit("edtnome_cliente", QStringLiteral("Razão Social / Nome do Cliente"), "NOME_CLIENTE", 1, 0);
    edit("edtcnpj_cpf_cliente", QStringLiteral("CNPJ / CPF"), "CNPJ_CPF_CLIENTE", 1, 0);
    edit("edtvendedor", QStringLiteral("Vendedor"), "VENDEDOR", 1, 0);
    edit("edtnome_vendedor", QStringLiteral("Nome do Vendedor"), "NOME_VENDEDOR", 1, 0);
    edit("edtobservacao", QStringLiteral("Observação"), "OBSERVACAO", 1, 0);

    // The items and totals, or the card voucher's texts: one of the two at a time.
    pnlprodutos_ = new QWidget(this);
    pnlprodutos_->setObjectName(QStringLiteral("pnlprodutos"));
    auto* produtos = new QVBoxLayout(pnlprodutos_);
    dbgrid_itens_ =
        cupom_grade(pnlprodutos_, "dbgrid_itens", cdsit_cupom_fiscal_,
                    {{"SEQ", QStringLiteral("Seq")},
                     {"PRODUTO", QStringLiteral("Produto")},
                     {"DESCRICAO_PRODUTO", QStringLiteral("Descrição do Produto")},
                     {"UNIDADE_PRODUTO", QStringLiteral("Un")},
                     {"QUANTIDADE", QStringLiteral("Quantidade"), QStringLiteral(",0.000")},
                     {"VALOR", QStringLiteral("Valor"), QStringLiteral(",0.00")},
                     {"PERCENTUAL_DESCONTO", QStringLiteral("% Desc."), QStringLiteral(",0.00")},
                     {"TOTAL", QStringLiteral("Total"), QStringLiteral(",0.00")},
                     {"TRIBUTO_ICMS", QStringLiteral("CST")},
                     {"ALIQUOTA_ICMS", QStringLiteral("Aliq."), QStringLiteral(",0.00")},
                     {"STATUS", QStringLiteral("Status")}});
    produtos->addWidget(dbgrid_itens_);
    auto* totais = new QGridLayout;
    produtos->addLayout(totais);
    int t = 0;
    for (const auto& [nome, rotulo, campo] :
         std::initializer_list<std::tuple<const char*, const char*, const char*>>{
             {"edtbase_icms", "Base Icms", "BASE_ICMS"},
             {"edtvalor_icms", "Valor Icms", "VALOR_ICMS"},
             {"edtaliquota_iss", "Aliq. ISS", "ALIQUOTA_ISS"},
             {"edtbase_iss", "Base ISS", "BASE_ISS"},
             {"edtvalor_iss", "Valor ISS", "VALOR_ISS"},
             {"edtvalor_desconto", "Desconto", "VALOR_DESCONTO"},
             {"edtvalor_juros", "Juros", "VALOR_JUROS"},
             {"edttotal_produto", "Produtos", "TOTAL_PRODUTO"},
             {"edttotal_servico", "Serviços", "TOTAL_SERVICO"},
             {"edttotal_cupom_fiscal", "Total Cupom", "TOTAL_CUPOM_FISCAL"}}) {
        auto* e = new QLineEdit(pnlprodutos_);
        e->setObjectName(QString::fromLatin1(nome));
        e->setReadOnly(true);
        e->setFocusPolicy(Qt::NoFocus);
        e->setAlignment(Qt::AlignRight);
        ui::ligaEdit(e, cdscupom_fiscal_, campo, ui::FormatoCampo{QStringLiteral(",0.00"), {}, {}});
        totais->addWidget(new QLabel(QString::fromUtf8(rotulo), pnlprodutos_), 0, t);
        totais->addWidget(e, 1, t);
        ++t;
    }
    layout->addWidget(pnlprodutos_);

    pnlcomprovante_ = new QWidget(this);
    pnlcomprovante_->setObjectName(QStringLiteral("pnlcomprovante"));
    auto* comprovante = new QGridLayout(pnlcomprovante_);
    const auto memo = [&](const char* nome, const QString& rotulo, const char* campo, int col) {
        auto* m = new QPlainTextEdit(pnlcomprovante_);
        m->setObjectName(QString::fromLatin1(nome));
        m->setReadOnly(true);
        ui::ligaMemo(m, cdscupom_fiscal_, campo);
        comprovante->addWidget(new QLabel(rotulo, pnlcomprovante_), 0, col);
        comprovante->addWidget(m, 1, col);
    };
    memo("mecomprovante_cliente", QStringLiteral("Comprovante da Transação (Cliente)"),
         "CAPPTA_COMPROVANTE_CLIENTE", 0);
    memo("mecomprovante_loja", QStringLiteral("Comprovante da Transação (Loja)"),
         "CAPPTA_COMPROVANTE_LOJA", 1);
    for (const auto& [nome, rotulo, campo, col] :
         std::initializer_list<std::tuple<const char*, const char*, const char*, int>>{
             {"edtnumero_controle", "Nº Controle da Transação", "CAPPTA_COMPROVANTE_NUM_CTRL", 0},
             {"edtcupom_referencia", "Nº Cupom Fiscal Ref.", "CAPPTA_COMPROVANTE_CUPOM_REF", 1}}) {
        auto* e = new QLineEdit(pnlcomprovante_);
        e->setObjectName(QString::fromLatin1(nome));
        e->setReadOnly(true);
        e->setFocusPolicy(Qt::NoFocus);
        ui::ligaEdit(e, cdscupom_fiscal_, campo);
        comprovante->addWidget(new QLabel(QString::fromUtf8(rotulo), pnlcomprovante_), 2, col);
        comprovante->addWidget(e, 3, col);
    }
    layout->addWidget(pnlcomprovante_);
    pnlcomprovante_->hide();

    dbgrid_condicao_pagamento_ =
        cupom_grade(this, "dbgrid_condicao_pagamento", cdscupom_fiscal_condicao_pagto_,
                    {{"CONDICAO_PAGAMENTO", QStringLiteral("Cód.")},
                     {"DESCRICAO_CONDICAO_PAGAMENTO", QStringLiteral("Condição de Pagamento")},
                     {"VALOR_ORIGINAL", QStringLiteral("Valor Orig."), QStringLiteral(",0.00")},
                     {"VALOR", QStringLiteral("Valor Pago"), QStringLiteral(",0.00")},
                     {"VALOR_RECEBIDO", QStringLiteral("Valor Rec."), QStringLiteral(",0.00")}});
    dbgrid_condicao_pagamento_->setFixedHeight(110);
    layout->addWidget(dbgrid_condicao_pagamento_);

    auto* botoes = new QHBoxLayout;
    layout->addLayout(botoes);
    const auto botao = [&](const char* nome, const QString& texto) {
        auto* b = new QPushButton(texto, this);
        b->setObjectName(QString::fromLatin1(nome));
        b->setAutoDefault(false);
        botoes->addWidget(b);
        return b;
    };
    btnlimpar_ = botao("btnlimpar", QStringLiteral("Limpar"));
    btnimprimir_ = botao("btnimprimir", QStringLiteral("Imprimir"));
    btnvencimento_ = botao("btnvencimento", QStringLiteral("Vencimento"));
    btncancelar_transacao_ = botao("btncancelar_transacao", QStringLiteral("Cancelar Transação"));
    botoes->addStretch();
    btnsair_ = botao("btnsair", QStringLiteral("Sair"));

    connect(btnlimpar_, &QPushButton::clicked, this,
            [this] { executa([this] { btnlimparClick(); }); });
    connect(btnimprimir_, &QPushButton::clicked, this,
            [this] { executa([this] { btnimprimirClick(); }); });
    connect(btnvencimento_, &QPushButton::clicked, this,
            [this] { executa([this] { btnvencimentoClick(); }); });
    connect(btncancelar_transacao_, &QPushButton::clicked, this,
            [this] { executa([this] { btncancelar_transacaoClick(); }); });
    connect(btnsair_, &QPushButton::clicked, this, [this] { reject(); });
    connect(sbconsulta_, &QToolButton::clicked, this,
            [this] { executa([this] { sbconsultaClick(); }); });
    connect(btnAnterior_, &QPushButton::clicked, this,
            [this] { executa([this] { btnAnteriorClick(); }); });
    connect(btnProximo_, &QPushButton::clicked, this,
            [this] { executa([this] { btnProximoClick(); }); });
    connect(edtcaixa_, &QLineEdit::textEdited, this,
            [](const QString& t) { documento_referencia = t; });
    connect(edtano_, &QLineEdit::textEdited, this,
            [](const QString& t) { ano_atual = (QStringLiteral("0") + t.trimmed()).toInt(); });
    edtnumero_->installEventFilter(this);
    dbgrid_itens_->installEventFilter(this);
    dbgrid_condicao_pagamento_->installEventFilter(this);

    defineTecla(
        Qt::Key_H, [this] { trata_tecla_cadastro(Qt::Key_H, 2, this, cdscupom_fiscal_); },
        Qt::ControlModifier);

    exige_privilegio_tela(dm->Firebird, *this, [this] { FormShow(); });
}

Tfrmmov_cupom_fiscal_consulta::~Tfrmmov_cupom_fiscal_consulta() {
    hide();
    // The grids and edits go while the datasets they read still live.
    qDeleteAll(findChildren<QObject*>(QString(), Qt::FindDirectChildrenOnly));
    cdscupom_fiscal_condicao_pagto_.close();
    cdsit_cupom_fiscal_.close();
    cdscupom_fiscal_.close();
}

QString Tfrmmov_cupom_fiscal_consulta::caixa() const {
    return documento_referencia.trimmed();
}

int Tfrmmov_cupom_fiscal_consulta::ano() const {
    return ano_atual;
}

void Tfrmmov_cupom_fiscal_consulta::FormShow() {
    tela_sistema_atual = carrega_privilegio_tela(dm->Firebird, kCupomTelaDireitos);
    // Column 2 of the items follows how the company codes its products.
    auto* modelo = static_cast<ui::ModeloGrade*>(dbgrid_itens_->model());
    std::vector<ui::ColunaGrade> colunas = modelo->colunas();
    const QString tipo = cupom_empresa("TIPO_CODIGO_BARRAS");
    if (cupom_empresa("USA_REFERENCIA_COMPRA_VENDA") == QLatin1String("2")) {
        colunas[1] = {"CODIGO_BARRA", QStringLiteral("Referência")};
    } else if (tipo == QLatin1String("Simples") || tipo == QLatin1String("Grade")) {
        colunas[1] = {"CODIGO_BARRA", QStringLiteral("Código Barra")};
    } else if (tipo == QStringLiteral("Nº Série")) {
        colunas[1] = {"CODIGO_BARRA", QStringLiteral("Número Série")};
    }
    modelo->defineColunas(colunas);

    if (numero_documento <= 0) {
        const bool sem_caixa = !dm_frente_caixa || !dm_frente_caixa->cdsfrente_caixa.active() ||
                               cupom_texto(dm_frente_caixa->cdsfrente_caixa, "CADASTRO").isEmpty();
        documento_referencia = usa_impressora_fiscal != QLatin1String("Sim") || sem_caixa
                                   ? QStringLiteral("001")
                                   : numero_caixa;
        ano_atual = QDate::currentDate().year();
        btnlimparClick();
    } else {
        abre(QStringLiteral("Select"), numero_documento);
        edtnumero_->setFocus();
    }
}

void Tfrmmov_cupom_fiscal_consulta::abre(const QString& evento, int numero) {
    cdscupom_fiscal_.close();
    cupom_parametros(prvcupom_fiscal_, evento, caixa(), ano(), numero);
    cdscupom_fiscal_.open();
    // The receipt's key, as the table's: the record history is looked up by it.
    for (const char* campo : {"EMPRESA", "CAIXA", "ANO", "NUMERO"}) {
        if (db::Field* f = cdscupom_fiscal_.findField(campo)) {
            f->setProviderFlags(db::pfInUpdate | db::pfInWhere | db::pfInKey);
        }
    }
    aposAbrir();
}

void Tfrmmov_cupom_fiscal_consulta::aposAbrir() {
    const QString caixa_cupom = cupom_texto(cdscupom_fiscal_, "CAIXA");
    const int ano_cupom = static_cast<int>(cupom_valor(cdscupom_fiscal_, "ANO"));
    const int numero = static_cast<int>(cupom_valor(cdscupom_fiscal_, "NUMERO"));
    {
        // Both lists are read whole before the grids draw them once.
        for (db::ClientDataSet* ds : {&cdscupom_fiscal_condicao_pagto_, &cdsit_cupom_fiscal_}) {
            ds->close();
            cupom_parametros(*ds->provider(), QStringLiteral("Select"), caixa_cupom, ano_cupom,
                             numero);
            ds->open();
            ui::FonteDados::avisaMudanca(*ds);
        }
    }
    edtcaixa_->setText(caixa_cupom.isEmpty() ? caixa() : caixa_cupom);
    edtano_->setText(QString::number(ano_cupom > 0 ? ano_cupom : ano()));
    edtnumero_->setText(numero > 0 ? QString::number(numero) : QString());
    edtnumero_->setModified(false);

    const QString tipo = cupom_texto(cdscupom_fiscal_, "TIPO_DOCUMENTO");
    const bool venda = tipo.isEmpty() || tipo == QLatin1String("RV");
    lblstatus_->setText(cupom_texto(cdscupom_fiscal_, "STATUS"));
    lbltipo_documento_->setText(cupom_texto(cdscupom_fiscal_, "DESCRICAO_TIPO_DOCUMENTO"));
    lblstatus_->setVisible(venda);
    lbltipo_documento_->setVisible(!venda);

    const bool voucher = tipo == QLatin1String("CC") &&
                         !cupom_texto(cdscupom_fiscal_, "CAPPTA_COMPROVANTE_NUM_CTRL").isEmpty();
    // A sale paid by a card voucher of this till offers the voucher's cancellation.
    const bool cancela =
        voucher || (tipo == QLatin1String("RV") && !controle_comprovante_venda().isEmpty());
    pnlcomprovante_->setVisible(voucher);
    pnlcomprovante_->setEnabled(voucher);
    pnlprodutos_->setVisible(!voucher);
    pnlprodutos_->setEnabled(!voucher);
    btncancelar_transacao_->setVisible(cancela);
    btncancelar_transacao_->setEnabled(cancela);

    const bool original = cupom_valor(cdscupom_fiscal_condicao_pagto_, "VALOR_ORIGINAL") > 0;
    dbgrid_condicao_pagamento_->setColumnWidth(1, original ? 149 : 210);
    dbgrid_condicao_pagamento_->setColumnHidden(2, !original);
}

void Tfrmmov_cupom_fiscal_consulta::btnlimparClick() {
    db::Statement st(dm->Firebird, kCupomCabecalho);
    st.param("EVENTO") = QStringLiteral("Busca Ultimo");
    st.param("EMPRESA") = empresa_atual;
    st.param("CAIXA") = caixa();
    st.param("ANO") = ano();
    st.param("NUMERO") = 0;
    st.execute();
    numero_documento =
        st.next() && !st.fieldByName("NUMERO").isNull() ? st.fieldByName("NUMERO").asInteger() : 0;
    st.close();
    abre(QStringLiteral("Select"), numero_documento);
    edtnumero_->setFocus();
}

void Tfrmmov_cupom_fiscal_consulta::btnAnteriorClick() {
    numero_documento = static_cast<int>(cupom_valor(cdscupom_fiscal_, "NUMERO"));
    abre(QStringLiteral("Prior"), numero_documento);
}

void Tfrmmov_cupom_fiscal_consulta::btnProximoClick() {
    numero_documento = static_cast<int>(cupom_valor(cdscupom_fiscal_, "NUMERO"));
    abre(QStringLiteral("Next"), numero_documento);
}

void Tfrmmov_cupom_fiscal_consulta::edtnumeroExit() {
    abre(QStringLiteral("Select"), (QStringLiteral("0") + edtnumero_->text().trimmed()).toInt());
}

void Tfrmmov_cupom_fiscal_consulta::sbconsultaClick() {
    texto_retorno.clear();
    codigo_retorno = 0;
    filtro_relatorio.clear();
    abreTela(QStringLiteral("frmcons_cupom_fiscal"), this);
    titulo_tela_atual = windowTitle();
    if (codigo_retorno != 0) {
        abre(QStringLiteral("Select"), codigo_retorno);
    }
}

bool Tfrmmov_cupom_fiscal_consulta::reabre(const QString& mensagem) {
    abre(QStringLiteral("Select"), static_cast<int>(cupom_valor(cdscupom_fiscal_, "NUMERO")));
    if (cupom_valor(cdscupom_fiscal_, "NUMERO") > 0) {
        return true;
    }
    mostra_mensagem(mensagem);
    btnlimparClick();
    return false;
}

void Tfrmmov_cupom_fiscal_consulta::abre_funcoes_cappta(const QString& controle,
                                                        bool cancelamento) {
    std::unique_ptr<QDialog> tela = criaTela(kCupomTelaCappta, this);
    if (!tela) {
        abre_tela_ou_avisa(kCupomTelaCappta, QStringLiteral("Funções Administrativas Cappta"),
                           this);
        return;
    }
    if (auto* e = tela->findChild<QLineEdit*>(QStringLiteral("edtnumero_controle"))) {
        e->setText(controle);
    }
    if (auto* r = tela->findChild<QRadioButton*>(QStringLiteral("rbcancelamento"));
        r && cancelamento) {
        r->setChecked(true);
    }
    tela->exec();
    restaura_tela(dm->Firebird, *this);
}

void Tfrmmov_cupom_fiscal_consulta::btnimprimirClick() {
    if (!reabre(QStringLiteral("Cupom Fiscal não informado ou inexistente. Verifique..."))) {
        return;
    }
    const QString tipo = cupom_texto(cdscupom_fiscal_, "TIPO_DOCUMENTO");
    if (!tipo.isEmpty() && tipo != QLatin1String("RV")) {
        if (tipo == QLatin1String("CC") && identifica_provedor_tef() == QLatin1String("Cappta")) {
            abre_funcoes_cappta(cupom_texto(cdscupom_fiscal_, "CAPPTA_COMPROVANTE_NUM_CTRL"),
                                false);
            return;
        }
        mostra_mensagem(QStringLiteral("Impossível imprimir um ") +
                        cupom_texto(cdscupom_fiscal_, "DESCRICAO_TIPO_DOCUMENTO"));
        return;
    }
    if (!mostra_confirmacao(QStringLiteral("Deseja imprimir a cópia do Cupom Fiscal?"))) {
        return;
    }
    contador_linhas_impressao = 0;
    destino_impressao = 0;
    mostra_destino(this);
    titulo_tela_atual = windowTitle();
    if (destino_impressao == 2) {
        documento_referencia = cupom_texto(cdscupom_fiscal_, "CAIXA");
        ano_atual = static_cast<int>(cupom_valor(cdscupom_fiscal_, "ANO"));
        numero_documento = static_cast<int>(cupom_valor(cdscupom_fiscal_, "NUMERO"));
        if (!aciona_impressao_dos("btncupom_fiscal", this)) {
            abre_tela_ou_avisa(QStringLiteral("frmimprimir_dos"),
                               QStringLiteral("Impressão em Modo Texto"), this);
        }
        return;
    }
    const int destino = contador_linhas_impressao;
    if (destino < 1 || destino > 3) {
        return;
    }
    std::unique_ptr<report::Report> r = relatorio_copia();
    report::Job job;
    job.reports = {r.get()};
    forms::emite_relatorio(std::move(job), destino, QStringLiteral("Cupom Fiscal"), this);
    accept();
}

void Tfrmmov_cupom_fiscal_consulta::btnvencimentoClick() {
    if (!reabre(QStringLiteral("Cupom Fiscal não Informado ou Inexistente. Verifique..."))) {
        return;
    }
    const QString tipo = cupom_texto(cdscupom_fiscal_, "TIPO_DOCUMENTO");
    if (!tipo.isEmpty() && tipo != QLatin1String("RV")) {
        mostra_mensagem(QStringLiteral("O ") +
                        cupom_texto(cdscupom_fiscal_, "DESCRICAO_TIPO_DOCUMENTO") +
                        QStringLiteral(" Não Possui Vencimentos. Verifique..."));
        return;
    }
    documento_referencia = cupom_texto(cdscupom_fiscal_, "CAIXA");
    tipo_documento = QStringLiteral("CF");
    cliente_selecionado = static_cast<int>(cupom_valor(cdscupom_fiscal_, "CLIENTE"));
    numero_documento = static_cast<int>(cupom_valor(cdscupom_fiscal_, "NUMERO"));
    serie_documento = cupom_texto(cdscupom_fiscal_, "ANO");
    abre_tela_ou_avisa(QStringLiteral("frmmov_contas_receber_vencimentos"),
                       QStringLiteral("Consulta dos Vencimentos"), this);
    titulo_tela_atual = windowTitle();
    tela_sistema_atual = carrega_privilegio_tela(dm->Firebird, kCupomTelaDireitos);
}

void Tfrmmov_cupom_fiscal_consulta::btncancelar_transacaoClick() {
    if (identifica_provedor_tef() != QLatin1String("Cappta")) {
        return;
    }
    // A sale offers its voucher's cancellation: the voucher's control number is the one handed
    // over.
    const QString tipo = cupom_texto(cdscupom_fiscal_, "TIPO_DOCUMENTO");
    const QString controle = tipo == QLatin1String("CC")
                                 ? cupom_texto(cdscupom_fiscal_, "CAPPTA_COMPROVANTE_NUM_CTRL")
                             : tipo == QLatin1String("RV") ? controle_comprovante_venda()
                                                           : QString();
    if (!controle.isEmpty()) {
        abre_funcoes_cappta(controle, true);
    }
}

QString Tfrmmov_cupom_fiscal_consulta::controle_comprovante_venda() {
    const int numero = static_cast<int>(cupom_valor(cdscupom_fiscal_, "NUMERO"));
    if (numero <= 0) {
        return {};
    }
    db::Statement st(dm->Firebird, kCupomComprovanteVenda);
    st.param("EMPRESA") = empresa_atual;
    st.param("CAIXA") = cupom_texto(cdscupom_fiscal_, "CAIXA");
    st.param("ANO") = static_cast<int>(cupom_valor(cdscupom_fiscal_, "ANO"));
    st.param("NUMERO") = numero;
    st.param("DOCUMENTO") = QStringLiteral("CF");
    st.execute();
    const QString controle =
        st.next() && !st.field(0).isNull() ? st.field(0).asString().trimmed() : QString();
    st.close();
    return controle;
}

std::unique_ptr<report::Report> Tfrmmov_cupom_fiscal_consulta::relatorio_copia() {
    auto r = std::make_unique<report::Report>();
    r->title = QStringLiteral("Cupom Fiscal");
    r->page = report::PageSetup::a4();
    r->printWhenEmpty = true;
    const double largura = r->page.contentWidthPx();
    constexpr double kLinha = 16;
    constexpr double kRotulo = 130;
    report::Font normal;
    report::Font negrito;
    negrito.bold = true;
    report::Font titulo;
    titulo.bold = true;
    titulo.pointSize = 13;

    const auto bloco = [&](report::Band& b, double topo,
                           const std::vector<std::pair<QString, QString>>& linhas,
                           const QString& prefixo) {
        return forms::linhas_rotuladas(b, topo, linhas, prefixo, kRotulo, largura, kLinha, negrito,
                                       normal);
    };
    const auto c = [this](const char* campo) { return cupom_texto(cdscupom_fiscal_, campo); };
    const auto e = [](const char* campo) { return cupom_empresa(campo); };
    const QDate emissao =
        cdscupom_fiscal_.isEmpty() || cdscupom_fiscal_.fieldByName("EMISSAO").isNull()
            ? QDate()
            : cdscupom_fiscal_.fieldByName("EMISSAO").asDate();

    report::Band& cab = r->addBand(report::BandKind::Title, QStringLiteral("cabecalho"), 0);
    cab.add(
        report::Element::label(QStringLiteral("empresa"), {0, 0, largura, 20}, e("NOME"), titulo));
    double y = bloco(
        cab, 24,
        {{QStringLiteral("CNPJ / CPF..........:"), e("CNPJ_CPF")},
         {QStringLiteral("I.E. / RG.........:"), e("INSCRICAO_ESTADUAL")},
         {QStringLiteral("Endereço.............:"),
          e("ENDERECO") + QStringLiteral(" N ") + e("NUMERO") + QStringLiteral(", ") + e("BAIRRO")},
         {QStringLiteral("Cidade..................:"),
          e("CEP") + QStringLiteral(" - ") + e("NOME_CIDADE") + QStringLiteral(", ") + e("ESTADO")},
         {QStringLiteral("Fone......................:"), e("FONE_01")}},
        QStringLiteral("empresa"));
    cab.add(report::Element::label(QStringLiteral("titulo"), {0, y + 6, largura, 22},
                                   QStringLiteral("CUPOM FISCAL ") + c("NUMERO"), titulo,
                                   report::Align::Center));
    y = bloco(cab, y + 34,
              {{QStringLiteral("Cliente..................:"),
                c("CLIENTE") + QStringLiteral(" - ") + c("NOME_CLIENTE")},
               {QStringLiteral("Endereço.............:"),
                c("ENDERECO_CLIENTE") + QStringLiteral(", ") + c("BAIRRO_CLIENTE")},
               {QStringLiteral("Cidade..................:"),
                c("CEP_CLIENTE") + QStringLiteral(" - ") + c("CIDADE_CLIENTE") +
                    QStringLiteral(", ") + c("ESTADO_CLIENTE")},
               {QStringLiteral("CNPJ / CPF..........:"), c("CNPJ_CPF_CLIENTE")},
               {QStringLiteral("I.E. / RG.........:"), c("IE_RG_CLIENTE")},
               {QStringLiteral("Vendedor.............:"), c("NOME_VENDEDOR")},
               {QStringLiteral("Número COO......:"), c("NUMERO_CUPOM_FISCAL")},
               {QStringLiteral("Número CCF......:"), c("NUMERO_CONTADOR_CUPOM_FISCAL")},
               {QStringLiteral("Emissão..............:"), ui::formataData(emissao)}},
              QStringLiteral("cupom"));
    cab.height = y + 4;

    struct Coluna {
        const char* campo;
        const char* titulo;
        double x, w;
        const char* mascara;
    };
    const Coluna colunas[] = {{"CODIGO_BARRA", "Código", 0, 100, ""},
                              {"DESCRICAO_PRODUTO", "Descrição do Produto", 100, 230, ""},
                              {"QUANTIDADE", "Quantidade", 330, 70, ",0.000"},
                              {"VALOR", "Valor", 400, 70, ",0.00"},
                              {"PERCENTUAL_DESCONTO", "% Desc.", 470, 50, ",0.00"},
                              {"TOTAL", "Total", 520, largura - 520, ",0.00"}};
    report::Band& titulos =
        r->addBand(report::BandKind::ColumnHeader, QStringLiteral("titulos"), kLinha + 2);
    report::Band& detalhe = r->addBand(report::BandKind::Detail, QStringLiteral("detalhe"), kLinha);
    for (const Coluna& col : colunas) {
        const bool numero = *col.mascara != '\0';
        const auto alinha = numero ? report::Align::Right : report::Align::Left;
        titulos.add(report::Element::label(QStringLiteral("t_") + QString::fromLatin1(col.campo),
                                           {col.x, 0, col.w, kLinha}, QString::fromUtf8(col.titulo),
                                           negrito, alinha));
        detalhe.add(report::Element::dataField(
            QStringLiteral("d_") + QString::fromLatin1(col.campo), {col.x, 0, col.w, kLinha},
            QString::fromLatin1(col.campo), normal, alinha, QString::fromLatin1(col.mascara)));
    }
    r->addTotal(QStringLiteral("quantidade"), QStringLiteral("QUANTIDADE"));
    r->addTotal(QStringLiteral("total"), QStringLiteral("TOTAL"));
    cdsit_cupom_fiscal_.first();
    source_ = forms::linhas_relatorio(cdsit_cupom_fiscal_);
    r->source = source_.get();

    report::Band& fim = r->addBand(report::BandKind::Summary, QStringLiteral("totais"), 0);
    fim.add(report::Element::label(QStringLiteral("rotulo_totais"), {100, 4, 230, kLinha},
                                   QStringLiteral("Totais Cupom =>"), negrito));
    fim.add(report::Element::totalField(QStringLiteral("total_quantidade"), {330, 4, 70, kLinha},
                                        QStringLiteral("quantidade"), QStringLiteral(",0.000"),
                                        negrito));
    fim.add(report::Element::totalField(QStringLiteral("total_cupom"),
                                        {520, 4, largura - 520, kLinha}, QStringLiteral("total"),
                                        QStringLiteral(",0.00"), negrito));
    fim.add(
        report::Element::label(QStringLiteral("juros"), {100, 4 + kLinha, 420, kLinha},
                               QStringLiteral("Juros => ") +
                                   ui::formataNumero(cupom_valor(cdscupom_fiscal_, "VALOR_JUROS"),
                                                     QStringLiteral(",0.00")),
                               normal));
    fim.add(report::Element::label(
        QStringLiteral("desconto"), {100, 4 + 2 * kLinha, 420, kLinha},
        QStringLiteral("Desconto => ") +
            ui::formataNumero(cupom_valor(cdscupom_fiscal_, "VALOR_DESCONTO"),
                              QStringLiteral(",0.00")),
        normal));
    y = 4 + 4 * kLinha;
    fim.add(report::Element::label(QStringLiteral("condicao"), {0, y, largura, kLinha},
                                   QStringLiteral("Condição de Pagamento"), negrito));
    int n = 0;
    for (cdscupom_fiscal_condicao_pagto_.first(); !cdscupom_fiscal_condicao_pagto_.eof();
         cdscupom_fiscal_condicao_pagto_.next()) {
        y += kLinha;
        fim.add(report::Element::label(
            QStringLiteral("pagamento") + QString::number(n), {0, y, 330, kLinha},
            cupom_texto(cdscupom_fiscal_condicao_pagto_, "DESCRICAO_CONDICAO_PAGAMENTO"), normal));
        fim.add(report::Element::label(
            QStringLiteral("valor_pagamento") + QString::number(n), {330, y, 140, kLinha},
            ui::formataNumero(cupom_valor(cdscupom_fiscal_condicao_pagto_, "VALOR_RECEBIDO"),
                              QStringLiteral(",0.00")),
            normal, report::Align::Right));
        ++n;
    }
    cdscupom_fiscal_condicao_pagto_.first();
    fim.height = y + kLinha + 4;
    return r;
}

bool Tfrmmov_cupom_fiscal_consulta::eventFilter(QObject* alvo, QEvent* evento) {
    if (alvo == edtnumero_) {
        if (evento->type() == QEvent::KeyPress) {
            auto* k = static_cast<QKeyEvent*>(evento);
            if (k->modifiers() == Qt::NoModifier || k->modifiers() == Qt::KeypadModifier) {
                switch (k->key()) {
                    case Qt::Key_F4:
                        executa([this] { sbconsultaClick(); });
                        return true;
                    case Qt::Key_F7:
                        executa([this] { btnAnteriorClick(); });
                        return true;
                    case Qt::Key_F8:
                        executa([this] { btnProximoClick(); });
                        return true;
                    default:
                        break;
                }
            }
        } else if (evento->type() == QEvent::FocusOut && edtnumero_->isModified()) {
            if (troca_de_controle_frente_caixa(evento)) {
                edtnumero_->setModified(false);
                executa([this] { edtnumeroExit(); });
            }
        }
    } else if ((alvo == dbgrid_itens_ || alvo == dbgrid_condicao_pagamento_) &&
               evento->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(evento);
        if (k->key() == Qt::Key_Delete && (k->modifiers() & Qt::ControlModifier)) {
            return true;
        }
    }
    return ui::Janela::eventFilter(alvo, evento);
}

}  // namespace zx
