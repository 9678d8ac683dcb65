#include "purchasing/umov_validacao_documento_fiscal_entrada.h"

#include "app/registro_telas.h"
#include "app/sessao.h"
#include "app/udm.h"
#include "common/hash_registros.h"
#include "common/mensagens.h"
#include "common/privilegios.h"
#include "common/ubarra_progresso.h"
#include "common/uglobal.h"
#include "fiscal/config/componentes_fiscais.h"
#include "fiscal/config/configuracao_componentes.h"
#include "fiscal/cte/cte_webservices.h"
#include "fiscal/nfe/nfe_webservices.h"
#include "forms/estado_consulta.h"
#include "platform/db/error.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"
#include "platform/ui/fonte_dados.h"
#include "platform/ui/formato.h"
#include "platform/ui/modelo_grade.h"
#include "purchasing/nota_fiscal_compra.h"

#include <QApplication>
#include <QCheckBox>
#include <QContextMenuEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QStyle>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

#include <cmath>
#include <utility>
#include <vector>

namespace zx {
namespace {

using Tipo = db::ColumnInfo::Type;

const char* const kSelecao = "REGISTRO_SELECIONADO";

// The list's fields and the entry columns they are read from.
const std::pair<const char*, const char*> kColunasLista[] = {
    {"NUMERO", "NUMERO"},
    {"SERIE_NOTA_FISCAL", "SERIE_NOTA_FISCAL"},
    {"NUMERO_NOTA_FISCAL", "NUMERO_NOTA_FISCAL"},
    {"RECEBIMENTO", "RECEBIMENTO"},
    {"FORNECEDOR", "FORNECEDOR"},
    {"NOME_FORNECEDOR", "NOME_FORNECEDOR"},
    {"TOTAL", "TOTAL_NOTA"},
    {"CHAVE_ACESSO", "CHAVE_ACESSO"},
    {"STATUS_NOTA", "STATUS"},
};

QString textoSelecionar() {
    return QStringLiteral("( F7 ) - Selecionar Todas as Notas Fiscais");
}
QString textoDesmarcar() {
    return QStringLiteral("( F7 ) - Desmarcar Todas as Notas Fiscais Selecionadas");
}

// Green authorised, red cancelled with white letters, blue what the query could not confirm;
// the selection column shows a tick.
class ModeloValidacao : public ui::ModeloGrade {
public:
    using ui::ModeloGrade::ModeloGrade;

    QVariant data(const QModelIndex& i, int papel) const override {
        if (i.column() == colunaDoCampo(kSelecao) &&
            (papel == Qt::DisplayRole || papel == Qt::DecorationRole)) {
            if (papel == Qt::DisplayRole) {
                return QVariant();
            }
            const bool marcada = valor(i.row(), kSelecao).asString() == QLatin1String("2");
            return marcada
                       ? QVariant(QApplication::style()->standardIcon(QStyle::SP_DialogApplyButton))
                       : QVariant();
        }
        if (papel == Qt::ForegroundRole || papel == Qt::BackgroundRole) {
            const QString status = valor(i.row(), "STATUS").asString();
            if (papel == Qt::ForegroundRole) {
                if (status == QLatin1String("Autorizado")) {
                    return QColor(Qt::darkGreen);
                }
                if (status == QLatin1String("Cancelado")) {
                    return QColor(Qt::white);
                }
                if (status == QStringLiteral("Inválido")) {
                    return QColor(Qt::blue);
                }
                return QColor(Qt::black);
            }
            if (status == QLatin1String("Cancelado")) {
                return QColor(Qt::red);
            }
            return QVariant();
        }
        return ui::ModeloGrade::data(i, papel);
    }
};

db::FieldDef coluna(const char* nome, Tipo tipo, int tamanho = 0) {
    db::FieldDef f;
    f.name = nome;
    f.type = tipo;
    f.size = tamanho;
    return f;
}

QRadioButton* opcao(QWidget* pai, QHBoxLayout* l, const char* nome, const QString& texto) {
    auto* r = new QRadioButton(texto, pai);
    r->setObjectName(QString::fromLatin1(nome));
    l->addWidget(r);
    return r;
}

QPushButton* botao(QWidget* pai, const char* nome, const QString& texto) {
    auto* b = new QPushButton(texto, pai);
    b->setObjectName(QString::fromLatin1(nome));
    b->setAutoDefault(false);
    return b;
}

// What an entry's item took from a purchase order.
struct ItemPedido {
    int pedido = 0;
    int item_pedido = 0;
    int produto = 0;
    double quantidade = 0;
};

// Gives back to the order what one item took: to its own order line, or, without one, over the
// order's lines of the product from the highest SEQ; what is left over has nowhere to go.
void devolve_quantidade_pedido(db::Transaction& tx, const ItemPedido& item) {
    if (item.item_pedido > 0) {
        db::Statement st(
            dm->Firebird,
            R"sql(UPDATE MOV_IT_PEDIDO_COMPRA SET QUANTIDADE_COMPRADA = QUANTIDADE_COMPRADA - :QUANTIDADE
                               WHERE EMPRESA = :EMPRESA AND NUMERO = :NUMERO AND SEQ = :SEQ)sql",
            &tx);
        st.param("QUANTIDADE") = item.quantidade;
        st.param("EMPRESA") = empresa_atual;
        st.param("NUMERO") = item.pedido;
        st.param("SEQ") = item.item_pedido;
        st.execute();
        return;
    }
    struct Linha {
        int seq;
        double comprada;
    };
    std::vector<Linha> linhas;
    {
        db::Statement st(dm->Firebird,
                         R"sql(SELECT SEQ, QUANTIDADE_COMPRADA FROM MOV_IT_PEDIDO_COMPRA
                               WHERE EMPRESA = :EMPRESA AND NUMERO = :NUMERO AND PRODUTO = :PRODUTO
                               AND QUANTIDADE_COMPRADA > 0 ORDER BY SEQ DESC)sql",
                         &tx);
        st.param("EMPRESA") = empresa_atual;
        st.param("NUMERO") = item.pedido;
        st.param("PRODUTO") = item.produto;
        st.execute();
        while (st.next()) {
            linhas.push_back({st.field(0).asInteger(), st.field(1).asDouble()});
        }
    }
    double q = item.quantidade;
    for (const Linha& l : linhas) {
        if (q <= 0) {
            break;
        }
        const double tirar = q < l.comprada ? q : l.comprada;
        db::Statement st(
            dm->Firebird,
            R"sql(UPDATE MOV_IT_PEDIDO_COMPRA SET QUANTIDADE_COMPRADA = QUANTIDADE_COMPRADA - :QUANTIDADE
                               WHERE EMPRESA = :EMPRESA AND NUMERO = :NUMERO AND SEQ = :SEQ)sql",
            &tx);
        st.param("QUANTIDADE") = tirar;
        st.param("EMPRESA") = empresa_atual;
        st.param("NUMERO") = item.pedido;
        st.param("SEQ") = l.seq;
        st.execute();
        q -= tirar;
    }
}

// The sales-order items the entry released go back to "Pendente", and their orders to
// "Pendente" when nothing else of them stays released, else to "Liberado Parcial".
void libera_itens_pedido_venda(db::Transaction& tx, int entrada) {
    struct Pedido {
        int numero;
        double liberada_entrada;
    };
    std::vector<Pedido> pedidos;
    // The orders and order lines written here get their digests again in the entry's
    // transaction (one already broken stays so): each checked before its change.
    std::vector<RegistroHash> alterados;
    const auto verifica = [&alterados](RegistroHash r) {
        registros_hash = {std::move(r)};
        verifica_hash_registros(dm->Firebird);
        alterados.push_back(registros_hash.front());
    };
    const auto chave = [](const char* coluna, int valor) {
        return std::pair<QString, QString>(QLatin1String(coluna), QString::number(valor));
    };
    {
        db::Statement st(dm->Firebird,
                         R"sql(SELECT I.NUMERO, SUM(I.QUANTIDADE) FROM MOV_IT_PEDIDO_VENDA I
                               JOIN MOV_PEDIDO_VENDA P ON P.EMPRESA = I.EMPRESA AND P.NUMERO = I.NUMERO
                               WHERE I.EMPRESA = :EMPRESA AND I.NUMERO_LANCTO_NFE_COMPRA_LIB = :ENTRADA
                               AND P.STATUS IN ('Liberado', 'Liberado Parcial')
                               GROUP BY I.NUMERO ORDER BY I.NUMERO)sql",
                         &tx);
        st.param("EMPRESA") = empresa_atual;
        st.param("ENTRADA") = entrada;
        st.execute();
        while (st.next()) {
            pedidos.push_back({st.field(0).asInteger(), st.field(1).asDouble()});
        }
    }
    for (const Pedido& p : pedidos) {
        db::Statement soma(dm->Firebird,
                           R"sql(SELECT COUNT(*), SUM(QUANTIDADE) FROM MOV_IT_PEDIDO_VENDA
                                 WHERE EMPRESA = :EMPRESA AND NUMERO = :NUMERO AND STATUS = 'Liberado')sql",
                           &tx);
        soma.param("EMPRESA") = empresa_atual;
        soma.param("NUMERO") = p.numero;
        soma.execute();
        soma.next();
        const int liberados = soma.field(0).asInteger();
        const double liberada_pedido = soma.field(1).isNull() ? 0 : soma.field(1).asDouble();
        soma.close();
        QString status;
        if (std::llround(p.liberada_entrada) == std::llround(liberada_pedido)) {
            status = QStringLiteral("Pendente");
        } else if (liberados > 0) {
            status = QStringLiteral("Liberado Parcial");
        } else {
            continue;
        }
        verifica(registro_hash(QStringLiteral("MOV_PEDIDO_VENDA"), {chave("EMPRESA", empresa_atual), chave("NUMERO", p.numero)}));
        db::Statement st(
            dm->Firebird,
            R"sql(UPDATE MOV_PEDIDO_VENDA SET STATUS = :STATUS WHERE EMPRESA = :EMPRESA AND NUMERO = :NUMERO)sql",
            &tx);
        st.param("STATUS") = status;
        st.param("EMPRESA") = empresa_atual;
        st.param("NUMERO") = p.numero;
        st.execute();
    }
    {
        db::Statement st(dm->Firebird,
                         R"sql(SELECT NUMERO, SEQ FROM MOV_IT_PEDIDO_VENDA
                               WHERE EMPRESA = :EMPRESA AND NUMERO_LANCTO_NFE_COMPRA_LIB = :ENTRADA AND STATUS = 'Liberado'
                               ORDER BY NUMERO, SEQ)sql",
                         &tx);
        st.param("EMPRESA") = empresa_atual;
        st.param("ENTRADA") = entrada;
        st.execute();
        std::vector<std::pair<int, int>> linhas;
        while (st.next()) {
            linhas.emplace_back(st.field(0).asInteger(), st.field(1).asInteger());
        }
        st.close();
        for (const auto& [numero, seq] : linhas) {
            verifica(registro_hash(QStringLiteral("MOV_IT_PEDIDO_VENDA"),
                                   {chave("EMPRESA", empresa_atual), chave("NUMERO", numero), chave("SEQ", seq)}));
        }
    }
    db::Statement st(
        dm->Firebird,
        R"sql(UPDATE MOV_IT_PEDIDO_VENDA SET STATUS = 'Pendente', NUMERO_LANCTO_NFE_COMPRA_LIB = NULL
                           WHERE EMPRESA = :EMPRESA AND NUMERO_LANCTO_NFE_COMPRA_LIB = :ENTRADA AND STATUS = 'Liberado')sql",
        &tx);
    st.param("EMPRESA") = empresa_atual;
    st.param("ENTRADA") = entrada;
    st.execute();
    st.close();
    registros_hash = std::move(alterados);
    grava_hash_registros(dm->Firebird);
    registros_hash.clear();
}

}  // namespace

Tfrmmov_validacao_documento_fiscal_entrada::Tfrmmov_validacao_documento_fiscal_entrada(QWidget* pai)
    : ui::Janela(pai), nota_(std::make_unique<NotaFiscalCompra>(dm->Firebird)) {
    setObjectName(QStringLiteral("frmmov_validacao_documento_fiscal_entrada"));
    setWindowTitle(QStringLiteral("Validação dos documentos fiscais de entrada"));
    titulo_tela_atual = windowTitle();
    carrega_dados_sessao();
    fiscal::configura_componente_cte();
    fiscal::configura_componente_nfe();

    for (const db::FieldDef& f :
         {coluna("NUMERO", Tipo::Integer), coluna("SERIE_NOTA_FISCAL", Tipo::String, 5),
          coluna("NUMERO_NOTA_FISCAL", Tipo::Integer), coluna("FORNECEDOR", Tipo::Integer),
          coluna("NOME_FORNECEDOR", Tipo::String, 80), coluna("RECEBIMENTO", Tipo::Date),
          coluna("TOTAL", Tipo::Float), coluna("CHAVE_ACESSO", Tipo::String, 44),
          coluna("STATUS", Tipo::String, 10), coluna("STATUS_NOTA", Tipo::String, 30),
          coluna(kSelecao, Tipo::String, 1)}) {
        tbtemp_.addFieldDef(f);
    }
    tbtemp_.createDataSet();

    auto* rgdocumento = new QGroupBox(QStringLiteral(" Documento "), this);
    rgdocumento->setObjectName(QStringLiteral("rgdocumento"));
    auto* ld = new QHBoxLayout(rgdocumento);
    rbnfe_ = opcao(rgdocumento, ld, "rbnfe", QStringLiteral("NF-e"));
    rbcte_ = opcao(rgdocumento, ld, "rbcte", QStringLiteral("CT-e"));

    auto* filtros = new QHBoxLayout;
    filtros->addWidget(rgdocumento);
    const auto campo = [&](const char* nome, const QString& rotulo, int largura) {
        auto* caixa = new QVBoxLayout;
        caixa->addWidget(new QLabel(rotulo, this));
        auto* e = new QLineEdit(this);
        e->setObjectName(QString::fromLatin1(nome));
        e->setMinimumWidth(largura);
        caixa->addWidget(e);
        filtros->addLayout(caixa);
        return e;
    };
    edtdata_inicial_ = campo("edtdata_inicial", QStringLiteral("Data Inicial"), 90);
    edtdata_final_ = campo("edtdata_final", QStringLiteral("Data Final"), 90);
    edtfornecedor_ = campo("edtfornecedor", QStringLiteral("Fornecedor"), 60);
    edtfornecedor_->setValidator(new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("\\d*")), edtfornecedor_));
    edtfornecedor_->installEventFilter(this);
    sbfornecedor_ = new QToolButton(this);
    sbfornecedor_->setObjectName(QStringLiteral("sbfornecedor"));
    sbfornecedor_->setText(QStringLiteral("..."));
    sbfornecedor_->setFocusPolicy(Qt::NoFocus);
    filtros->addWidget(sbfornecedor_, 0, Qt::AlignBottom);
    edtnome_fornecedor_ =
        campo("edtnome_fornecedor", QStringLiteral("Descrição do Fornecedor"), 250);
    btnfiltrar_ = botao(this, "btnfiltrar", QStringLiteral("Filtrar"));
    filtros->addWidget(btnfiltrar_, 0, Qt::AlignBottom);

    dbdocumento_ = new QTableView(this);
    dbdocumento_->setObjectName(QStringLiteral("dbdocumento"));
    dbdocumento_->setSelectionBehavior(QAbstractItemView::SelectRows);
    dbdocumento_->setSelectionMode(QAbstractItemView::SingleSelection);
    dbdocumento_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    dbdocumento_->verticalHeader()->hide();
    dbdocumento_->setMinimumSize(760, 280);
    modelo_ = new ModeloValidacao(tbtemp_, this);
    modelo_->defineColunas({{"NUMERO", QStringLiteral("Número")},
                            {"SERIE_NOTA_FISCAL", QStringLiteral("Série Nota")},
                            {"NUMERO_NOTA_FISCAL", QStringLiteral("Número Nota")},
                            {"RECEBIMENTO", QStringLiteral("Recebimento")},
                            {"FORNECEDOR", QStringLiteral("Fornecedor")},
                            {"NOME_FORNECEDOR", QStringLiteral("Nome do Fornecedor")},
                            {"TOTAL", QStringLiteral("Total"), QStringLiteral(",0.00")},
                            {"STATUS_NOTA", QStringLiteral("Status Nota")},
                            {kSelecao, QStringLiteral(" ")}});
    ui::ligaGrade(dbdocumento_, modelo_);
    dbdocumento_->installEventFilter(this);
    connect(dbdocumento_, &QTableView::clicked, this,
            [this] { executa([this] { dbdocumentoCellClick(); }); });

    pmdocumento_ = new QMenu(this);
    pmdocumento_->setObjectName(QStringLiteral("pmdocumento"));
    QAction* consultar = pmdocumento_->addAction(QStringLiteral("Consultar documento"));
    consultar->setObjectName(QStringLiteral("mniconsultar_documento"));
    QAction* abrir = pmdocumento_->addAction(QStringLiteral("Abrir documento"));
    abrir->setObjectName(QStringLiteral("mniabrir_documento"));
    connect(consultar, &QAction::triggered, this,
            [this] { executa([this] { mniconsultar_documentoClick(); }); });
    connect(abrir, &QAction::triggered, this,
            [this] { executa([this] { mniabrir_documentoClick(); }); });
    dbdocumento_->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(dbdocumento_, &QWidget::customContextMenuRequested, this, [this](const QPoint& p) {
        pmdocumento_->popup(dbdocumento_->viewport()->mapToGlobal(p));
    });

    auto* legenda = new QVBoxLayout;
    for (const auto& [texto, cor] :
         {std::pair{QStringLiteral("Registros verdes são documentos Autorizados"), "darkgreen"},
          {QStringLiteral("Registros vermelhos são documentos Cancelados"), "red"},
          {QStringLiteral("Registros azuis são documentos com erro na consulta, consulte o "
                          "documento para mais detalhes (clique direito)"),
           "blue"}}) {
        auto* l = new QLabel(texto, this);
        l->setStyleSheet(QStringLiteral("color: %1").arg(QString::fromLatin1(cor)));
        legenda->addWidget(l);
    }

    auto* rgfiltro = new QGroupBox(QStringLiteral(" Filtrar "), this);
    rgfiltro->setObjectName(QStringLiteral("rgfiltro"));
    auto* lf = new QHBoxLayout(rgfiltro);
    rbtodos_ = opcao(rgfiltro, lf, "rbtodos", QStringLiteral("Todos"));
    rbautorizados_ = opcao(rgfiltro, lf, "rbautorizados", QStringLiteral("Autorizados"));
    rbcancelados_ = opcao(rgfiltro, lf, "rbcancelados", QStringLiteral("Cancelados"));
    rbinvalidos_ = opcao(rgfiltro, lf, "rbinvalidos", QStringLiteral("Inválidos"));
    for (QRadioButton* r : {rbtodos_, rbautorizados_, rbcancelados_, rbinvalidos_}) {
        connect(r, &QRadioButton::clicked, this, [this] { executa([this] { rgfiltroClick(); }); });
    }

    cbselecionar_ = new QCheckBox(textoSelecionar(), this);
    cbselecionar_->setObjectName(QStringLiteral("cbselecionar"));
    connect(cbselecionar_, &QCheckBox::clicked, this,
            [this] { executa([this] { cbselecionarClick(); }); });

    btnvalidar_ = botao(this, "btnvalidar", QStringLiteral("Validar"));
    btnlimpar_ = botao(this, "btnlimpar", QStringLiteral("Limpar"));
    btnSair_ = botao(this, "btnSair", QStringLiteral("Sair"));
    btncancelar_ = botao(this, "btncancelar", QStringLiteral("Cancelar"));

    auto* l = new QVBoxLayout(this);
    l->addLayout(filtros);
    l->addWidget(dbdocumento_);
    auto* meio = new QHBoxLayout;
    meio->addLayout(legenda);
    meio->addStretch();
    meio->addWidget(rgfiltro);
    l->addLayout(meio);
    auto* baixo = new QHBoxLayout;
    baixo->addWidget(cbselecionar_);
    baixo->addWidget(btncancelar_);
    baixo->addStretch();
    for (QPushButton* b : {btnvalidar_, btnlimpar_, btnSair_}) {
        baixo->addWidget(b);
    }
    l->addLayout(baixo);

    connect(btnfiltrar_, &QPushButton::clicked, this,
            [this] { executa([this] { btnfiltrarClick(); }); });
    connect(btnvalidar_, &QPushButton::clicked, this,
            [this] { executa([this] { btnvalidarClick(); }); });
    connect(btnlimpar_, &QPushButton::clicked, this,
            [this] { executa([this] { btnlimparClick(); }); });
    connect(btnSair_, &QPushButton::clicked, this, [this] { close(); });
    connect(btncancelar_, &QPushButton::clicked, this,
            [this] { executa([this] { btncancelarClick(); }); });
    connect(sbfornecedor_, &QToolButton::clicked, this,
            [this] { executa([this] { sbfornecedorClick(); }); });

    defineTecla(Qt::Key_F10, [this] {
        if (btnvalidar_->isEnabled()) {
            btnvalidarClick();
        }
    });
    // The box's caption names F7; the key works it as a click would.
    defineTecla(Qt::Key_F7, [this] {
        if (!tbtemp_.active()) {
            return;
        }
        cbselecionar_->setChecked(!cbselecionar_->isChecked());
        cbselecionarClick();
    });

    verificaAoMostrar(
        [this] { return verifica_privilegio_tela(dm->Firebird, objectName(), windowTitle()); },
        [this] {
            btnlimparClick();
            // Cancelling changes the entries: a user who may only look has no use for it.
            btncancelar_->setEnabled(permite_gravar_tela);
        });
}

Tfrmmov_validacao_documento_fiscal_entrada::~Tfrmmov_validacao_documento_fiscal_entrada() {
    // The grid goes while the list it reads still lives.
    hide();
    delete dbdocumento_;
    dbdocumento_ = nullptr;
    tbtemp_.close();
}

bool Tfrmmov_validacao_documento_fiscal_entrada::eventFilter(QObject* alvo, QEvent* evento) {
    if (alvo == edtfornecedor_) {
        if (evento->type() == QEvent::FocusOut) {
            executa([this] { edtfornecedorExit(); });
        } else if (evento->type() == QEvent::KeyPress) {
            const int tecla = static_cast<QKeyEvent*>(evento)->key();
            if (tecla == Qt::Key_F4) {
                executa([this] { sbfornecedorClick(); });
                return true;
            }
            if (tecla == Qt::Key_F3) {
                executa([this] { cadastro_fornecedor(); });
                return true;
            }
        }
    }
    if (alvo == dbdocumento_ && evento->type() == QEvent::KeyPress) {
        const auto* k = static_cast<QKeyEvent*>(evento);
        // Rows of this list are never deleted from it.
        if (k->key() == Qt::Key_Delete && (k->modifiers() & Qt::ControlModifier)) {
            return true;
        }
    }
    return ui::Janela::eventFilter(alvo, evento);
}

bool Tfrmmov_validacao_documento_fiscal_entrada::documento_cte() const {
    return rbcte_->isChecked();
}

void Tfrmmov_validacao_documento_fiscal_entrada::recria_lista() {
    {
        ui::FonteDados::Silencio quieto(*ui::FonteDados::de(tbtemp_));
        tbtemp_.close();
        tbtemp_.setFiltered(false);
        tbtemp_.onFilterRecord = nullptr;
        tbtemp_.createDataSet();
    }
    ui::FonteDados::avisaMudanca(tbtemp_);
    rbtodos_->setChecked(true);
    cbselecionar_->setChecked(false);
    cbselecionar_->setText(textoSelecionar());
}

void Tfrmmov_validacao_documento_fiscal_entrada::fecha_lista() {
    recria_lista();
}

void Tfrmmov_validacao_documento_fiscal_entrada::btnlimparClick() {
    rbnfe_->setChecked(true);
    rbtodos_->setChecked(true);
    edtdata_inicial_->clear();
    edtdata_final_->clear();
    edtfornecedor_->clear();
    edtnome_fornecedor_->clear();
    fecha_lista();
    edtdata_inicial_->setFocus();
}

void Tfrmmov_validacao_documento_fiscal_entrada::edtfornecedorExit() {
    le_fornecedor(QStringLiteral("0%1").arg(edtfornecedor_->text().trimmed()).toInt());
}

void Tfrmmov_validacao_documento_fiscal_entrada::le_fornecedor(int codigo) {
    db::Statement st(
        dm->Firebird,
        R"sql(SELECT CADASTRO, NOME FROM CAD_PESSOA WHERE CADASTRO = :CADASTRO AND TIPO_FORNECEDOR = '2')sql");
    st.param("CADASTRO") = codigo;
    st.execute();
    if (st.next()) {
        edtfornecedor_->setText(QString::number(st.field(0).asInteger()));
        edtnome_fornecedor_->setText(st.field(1).asString());
    } else {
        edtfornecedor_->clear();
        edtnome_fornecedor_->clear();
    }
    st.close();
}

void Tfrmmov_validacao_documento_fiscal_entrada::sbfornecedorClick() {
    texto_retorno = edtnome_fornecedor_->text();
    codigo_retorno = 0;
    consulta_fornecedores = true;
    consulta_clientes = consulta_transportadoras = consulta_vendedores = consulta_funcionarios =
        consulta_convenios = false;
    abreTela(QStringLiteral("frmcons_pessoa"), this);
    titulo_tela_atual = windowTitle();
    if (codigo_retorno != 0) {
        le_fornecedor(codigo_retorno);
    }
}

void Tfrmmov_validacao_documento_fiscal_entrada::cadastro_fornecedor() {
    abreTela(QStringLiteral("frmcad_pessoa"), this);
    titulo_tela_atual = windowTitle();
}

void Tfrmmov_validacao_documento_fiscal_entrada::btnfiltrarClick() {
    const std::optional<QDate> inicial = ui::leData(edtdata_inicial_->text().trimmed());
    if (!inicial) {
        mostra_mensagem(QStringLiteral("Data inicial não informada ou inválida. Verifique..."));
        edtdata_inicial_->setFocus();
        return;
    }
    const std::optional<QDate> final_ = ui::leData(edtdata_final_->text().trimmed());
    if (!final_) {
        mostra_mensagem(QStringLiteral("Data final não informada ou inválida. Verifique..."));
        edtdata_final_->setFocus();
        return;
    }
    const int fornecedor = QStringLiteral("0%1").arg(edtfornecedor_->text().trimmed()).toInt();
    inicia_barra_progresso(0, QStringLiteral("Filtrando os Documentos. Aguarde..."));
    recria_lista();
    std::string sql =
        R"sql(SELECT N.NUMERO, N.SERIE_NOTA_FISCAL, N.NUMERO_NOTA_FISCAL, N.RECEBIMENTO, N.FORNECEDOR,
                               N.TOTAL_NOTA, N.CHAVE_ACESSO, N.STATUS, F.NOME AS NOME_FORNECEDOR
                               FROM MOV_NOTA_FISCAL_COMPRA N LEFT OUTER JOIN CAD_PESSOA F ON F.CADASTRO = N.FORNECEDOR
                               WHERE N.EMPRESA = :EMPRESA AND N.RECEBIMENTO BETWEEN :DATA_INICIAL AND :DATA_FINAL
                               AND N.TIPO_NOTA_FISCAL = :TIPO)sql";
    if (fornecedor > 0) {
        sql += " AND N.FORNECEDOR = :FORNECEDOR";
    }
    sql += " ORDER BY N.NUMERO";
    db::Statement st(dm->Firebird, sql);
    st.param("EMPRESA") = empresa_atual;
    st.param("DATA_INICIAL") = *inicial;
    st.param("DATA_FINAL") = *final_;
    st.param("TIPO") =
        documento_cte() ? QStringLiteral("Conhecimento de Frete") : QStringLiteral("Compra");
    if (fornecedor > 0) {
        st.param("FORNECEDOR") = fornecedor;
    }
    st.execute();
    {
        ui::FonteDados::Silencio quieto(*ui::FonteDados::de(tbtemp_));
        while (st.next()) {
            tbtemp_.append();
            for (const auto& [lista, coluna] : kColunasLista) {
                tbtemp_.fieldByName(lista).setValue(st.fieldByName(coluna));
            }
            tbtemp_.post();
        }
        tbtemp_.first();
    }
    st.close();
    ui::FonteDados::avisaMudanca(tbtemp_);
    dbdocumento_->setFocus();
    finaliza_barra_progresso();
}

QString Tfrmmov_validacao_documento_fiscal_entrada::status_por_codigo(int cStat) {
    if (cStat == 100) {
        return QStringLiteral("Autorizado");
    }
    if (cStat == 101) {
        return QStringLiteral("Cancelado");
    }
    return QStringLiteral("Inválido");
}

Tfrmmov_validacao_documento_fiscal_entrada::Situacao
Tfrmmov_validacao_documento_fiscal_entrada::consulta_situacao(const QString& chave) const {
    Situacao s;
    const std::string texto = chave.toStdString();
    if (documento_cte()) {
        fiscal::cte::TCTeConsulta& c = *fiscal::componentes_fiscais().ZxCTe.WebServices().Consulta;
        c.Limpa();
        c.DefineCTeChave(texto);
        if (!c.Executa()) {
            throw std::runtime_error(c.Msg);
        }
        s.cStat = c.cStat;
        s.xMotivo = QString::fromStdString(c.xMotivo);
    } else {
        fiscal::TNFeConsulta& c = fiscal::componentes_fiscais().ZxNFe1.WebServices().Consulta;
        c.Limpa();
        c.DefineNFeChave(texto);
        if (!c.Executa()) {
            throw std::runtime_error(c.Msg);
        }
        s.cStat = c.cStat;
        s.xMotivo = QString::fromStdString(c.xMotivo);
    }
    return s;
}

void Tfrmmov_validacao_documento_fiscal_entrada::define_status(int numero, const QString& status) {
    ui::FonteDados::Silencio quieto(*ui::FonteDados::de(tbtemp_));
    if (tbtemp_.locate("NUMERO", {db::Value(numero)})) {
        tbtemp_.edit();
        tbtemp_.fieldByName("STATUS").setAsString(status);
        tbtemp_.post();
    }
}

void Tfrmmov_validacao_documento_fiscal_entrada::btnvalidarClick() {
    if (tbtemp_.active()) {
        tbtemp_.cancel();
    }
    if (!tbtemp_.active() || tbtemp_.isEmpty()) {
        mostra_mensagem(QStringLiteral("Nenhum documento carregado. Verifique..."));
        return;
    }
    if (!mostra_confirmacao(QStringLiteral("Deseja validar os documentos?"))) {
        return;
    }
    // The rows shown are taken first: a row whose new status leaves the filter must not
    // move the walk past the next one.
    std::vector<std::pair<int, QString>> linhas;
    {
        ui::FonteDados::Silencio quieto(*ui::FonteDados::de(tbtemp_));
        for (tbtemp_.first(); !tbtemp_.eof(); tbtemp_.next()) {
            linhas.emplace_back(tbtemp_.fieldByName("NUMERO").asInteger(),
                                tbtemp_.fieldByName("CHAVE_ACESSO").asString().trimmed());
        }
    }
    const int total = static_cast<int>(linhas.size());
    inicia_barra_progresso(total, QStringLiteral("Validando os documentos. Aguarde..."));
    const FimBarraProgresso finaliza;
    int posicao = 0;
    for (const auto& [numero, chave] : linhas) {
        QString status;
        try {
            status = status_por_codigo(consulta_situacao(chave).cStat);
        } catch (const std::exception&) {
            // No key, an invalid key or a failed service: the row cannot be confirmed.
            status = QStringLiteral("Inválido");
        }
        define_status(numero, status);
        ++posicao;
        avanca_barra_progresso(
            1, QStringLiteral("Validando arquivo %1 de %2").arg(posicao).arg(total));
    }
    tbtemp_.first();
    ui::FonteDados::avisaMudanca(tbtemp_);
}

void Tfrmmov_validacao_documento_fiscal_entrada::mniconsultar_documentoClick() {
    if (!tbtemp_.active() || tbtemp_.isEmpty()) {
        return;
    }
    const int numero = tbtemp_.fieldByName("NUMERO").asInteger();
    const QString chave = tbtemp_.fieldByName("CHAVE_ACESSO").asString().trimmed();
    QString status;
    if (chave.isEmpty()) {
        status = QStringLiteral("Inválido");
        mostra_mensagem(QStringLiteral("Documento sem chave de acesso!"));
    } else {
        try {
            const Situacao s = consulta_situacao(chave);
            mostra_mensagem(s.xMotivo);
            status = status_por_codigo(s.cStat);
        } catch (const std::exception& e) {
            status = QStringLiteral("Inválido");
            mostra_mensagem(QString::fromUtf8(e.what()));
        }
    }
    define_status(numero, status);
    ui::FonteDados::avisaMudanca(tbtemp_);
    tbtemp_.locate("NUMERO", {db::Value(numero)});
}

void Tfrmmov_validacao_documento_fiscal_entrada::mniabrir_documentoClick() {
    if (!tbtemp_.active() || tbtemp_.isEmpty()) {
        return;
    }
    numero_documento = tbtemp_.fieldByName("NUMERO").asInteger();
    abreTela(QStringLiteral("frmmov_nota_fiscal_compra"), this);
    titulo_tela_atual = windowTitle();
}

void Tfrmmov_validacao_documento_fiscal_entrada::dbdocumentoCellClick() {
    if (!tbtemp_.active() || tbtemp_.isEmpty()) {
        return;
    }
    const bool marcada = tbtemp_.fieldByName(kSelecao).asString() == QLatin1String("2");
    tbtemp_.edit();
    tbtemp_.fieldByName(kSelecao).setAsString(marcada ? QString() : QStringLiteral("2"));
    tbtemp_.post();
}

void Tfrmmov_validacao_documento_fiscal_entrada::rgfiltroClick() {
    if (!tbtemp_.active()) {
        return;
    }
    {
        ui::FonteDados::Silencio quieto(*ui::FonteDados::de(tbtemp_));
        if (rbtodos_->isChecked()) {
            tbtemp_.setFiltered(false);
            tbtemp_.onFilterRecord = nullptr;
        } else {
            const QString status = rbautorizados_->isChecked()  ? QStringLiteral("Autorizado")
                                   : rbcancelados_->isChecked() ? QStringLiteral("Cancelado")
                                                                : QStringLiteral("Inválido");
            tbtemp_.setFiltered(false);
            tbtemp_.onFilterRecord = [status](db::ClientDataSet& ds) {
                return ds.fieldByName("STATUS").asString() == status;
            };
            tbtemp_.setFiltered(true);
        }
        tbtemp_.first();
    }
    ui::FonteDados::avisaMudanca(tbtemp_);
}

void Tfrmmov_validacao_documento_fiscal_entrada::cbselecionarClick() {
    if (!tbtemp_.active()) {
        return;
    }
    const bool marcar = cbselecionar_->isChecked();
    if (!mostra_confirmacao(
            marcar ? QStringLiteral("Desejas selecionar todos as Notas Fiscais?")
                   : QStringLiteral("Desejas desmarcar todos as Notas Fiscais selecionadas?"))) {
        cbselecionar_->setChecked(!marcar);
        return;
    }
    inicia_barra_progresso(tbtemp_.recordCount(),
                           QStringLiteral("Selecionando as Notas Fiscais. Aguarde..."));
    {
        ui::FonteDados::Silencio quieto(*ui::FonteDados::de(tbtemp_));
        for (tbtemp_.first(); !tbtemp_.eof(); tbtemp_.next()) {
            tbtemp_.edit();
            tbtemp_.fieldByName(kSelecao).setAsString(marcar ? QStringLiteral("2") : QString());
            tbtemp_.post();
            avanca_barra_progresso(1);
        }
        tbtemp_.first();
    }
    ui::FonteDados::avisaMudanca(tbtemp_);
    finaliza_barra_progresso();
    cbselecionar_->setText(marcar ? textoDesmarcar() : textoSelecionar());
}

void Tfrmmov_validacao_documento_fiscal_entrada::cancela_entrada(int numero) {
    numero_documento = numero;
    NotaFiscalCompra& n = *nota_;
    n.abre(numero);
    db::ClientDataSet& cab = n.cdsnota_fiscal_compra;
    if (cab.isEmpty() || cab.fieldByName("STATUS").asString() == QLatin1String("Cancelada")) {
        return;
    }
    const bool lancada = cab.fieldByName("STATUS").asString() == QStringLiteral("Lançada");
    const bool libera_venda = lancada && cab.fieldByName("NUMERO_PEDIDO_COMPRA").asInteger() > 0;
    std::vector<ItemPedido> itens_pedido;
    db::ClientDataSet& itens = n.cdsit_nota_fiscal_compra;
    for (itens.first(); !itens.eof(); itens.next()) {
        if (lancada && itens.fieldByName("NUMERO_PEDIDO_COMPRA").asInteger() > 0) {
            itens_pedido.push_back({itens.fieldByName("NUMERO_PEDIDO_COMPRA").asInteger(),
                                    itens.fieldByName("NUMERO_ITEM_PEDIDO_COMPRA").asInteger(),
                                    itens.fieldByName("PRODUTO").asInteger(),
                                    itens.fieldByName("QUANTIDADE").asFloat()});
        }
        itens.edit();
        itens.fieldByName("STATUS").setAsString(QStringLiteral("Cancelada"));
        itens.post();
    }
    cab.edit();
    cab.fieldByName("STATUS").setAsString(QStringLiteral("Cancelada"));
    cab.post();
    // The orders change in the entry's own transaction, so a refused entry leaves them as
    // they were.
    n.antes_aplicar_itens = [&] {
        db::Transaction& tx = dm->Firebird.defaultTransaction();
        for (const ItemPedido& i : itens_pedido) {
            devolve_quantidade_pedido(tx, i);
        }
        if (libera_venda) {
            libera_itens_pedido_venda(tx, numero);
        }
    };
    try {
        n.grava_nota_fiscal_compra();
    } catch (...) {
        n.antes_aplicar_itens = nullptr;
        n.cancela_alteracoes();
        throw;
    }
    n.antes_aplicar_itens = nullptr;
    if (n.erro_gravacao) {
        n.cancela_alteracoes();
    }
}

void Tfrmmov_validacao_documento_fiscal_entrada::btncancelarClick() {
    // The rights of this screen again: a window opened from it may have loaded its own.
    restaura_tela(dm->Firebird, *this);
    btncancelar_->setEnabled(permite_gravar_tela);
    if (!permite_gravar_tela) {
        return;
    }
    if (!mostra_confirmacao(
            QStringLiteral("Deseja realmente cancelar as notas fiscais selecionadas?"))) {
        return;
    }
    std::vector<int> selecionadas;
    if (tbtemp_.active()) {
        ui::FonteDados::Silencio quieto(*ui::FonteDados::de(tbtemp_));
        for (tbtemp_.first(); !tbtemp_.eof(); tbtemp_.next()) {
            if (tbtemp_.fieldByName(kSelecao).asString() == QLatin1String("2")) {
                selecionadas.push_back(tbtemp_.fieldByName("NUMERO").asInteger());
            }
        }
    }
    inicia_barra_progresso(tbtemp_.active() ? tbtemp_.recordCount() : 0,
                           QStringLiteral("Cancelando notas fiscais de compra"));
    {
        const FimBarraProgresso finaliza;
        for (int numero : selecionadas) {
            try {
                cancela_entrada(numero);
            } catch (const db::Error& e) {
                // Rolled back already; the next entry still goes.
                mostra_erro(e);
            }
            avanca_barra_progresso(1);
        }
    }
    btnfiltrarClick();
}

void registra_tela_validacao_documento_fiscal_entrada() {
    registerScreen(QStringLiteral("frmmov_validacao_documento_fiscal_entrada"),
                   QStringLiteral("Validação dos documentos fiscais de entrada"),
                   [](QWidget* pai) -> std::unique_ptr<QDialog> {
                       return std::make_unique<Tfrmmov_validacao_documento_fiscal_entrada>(pai);
                   });
}

}  // namespace zx
