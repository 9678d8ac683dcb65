/*
 * Runs the window in which stock movements are entered: a head with employee, date and status, and
 * lines of product, quantity and reason. declara describes tables, columns and questions to the
 * base window, and the constructor adds the remaining controls and hooks the data sets. Typed text
 * reaches the handlers set by ligaCampos, which look it up and fill the line, and the lookup
 * windows end in the same aplica functions. validaItem has the last word before a line is posted.
 * How a code is read depends on the mode taken from the company's settings at opening.
 */
#include "stock/umov_movimentacao_estoque.h"

#include "app/registro_telas.h"
#include "app/tributos_item_nota.h"
#include "app/udm.h"
#include "common/origem_dados.h"
#include "common/mensagens.h"
#include "common/privilegios.h"
#include "common/uglobal.h"
#include "forms/campo_codigo.h"
#include "forms/estado_consulta.h"
#include "platform/db/statement.h"
#include "platform/ui/abort.h"
#include "platform/ui/fonte_dados.h"
#include "platform/ui/formato.h"
#include "platform/ui/numero_editado.h"
#include "platform/ui/grade_itens.h"
#include "platform/ui/tecla_ao_soltar.h"
#include "stock/umov_movimentacao_estoque_impressao.h"
#include "stock/umov_movimentacao_estoque_opcao_impressao.h"

#include <QDate>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

#include <cmath>

namespace zx::estoque {
namespace {

using EstadoDados = db::ClientDataSet::State;

const QString kTela = QStringLiteral("frmmov_movimentacao_estoque");
const QString kTitulo = QStringLiteral("Movimentação do Estoque");
const QString kInexistente =
    QStringLiteral("Nº da Movimentação do Estoque não Informado ou Inexistente. Verifique...");

// The outer joins keep a line visible when its product, barcode or reason is no longer registered.
// The joined descriptions exist only for display, so the aplica functions fill them by hand as
// soon as a code changes.
const char* const kSqlItens =
    R"sql(SELECT I.EMPRESA, I.NUMERO, I.SEQ, I.PRODUTO, I.CODIGO_BARRA, I.QUANTIDADE,
       I.MOTIVO_MOVIMENTACAO_ESTOQUE, I.PRECO_CUSTO, I.CUSTO_MEDIO, I.PRECO_VENDA, I.ESTOQUE_ATUAL,
       I.ESTOQUE_ATUALIZADO,
       CAST(P.DESCRICAO AS VARCHAR(120)) AS DESCRICAO_PRODUTO,
       CAST(P.UNIDADE AS VARCHAR(3)) AS UNIDADE_PRODUTO,
       CAST(G.REFERENCIA AS VARCHAR(50)) AS REFERENCIA_GRADE_PRODUTO,
       CAST(G.TAMANHO AS VARCHAR(10)) AS TAMANHO_GRADE_PRODUTO,
       CAST(G.COR AS VARCHAR(25)) AS COR_GRADE_PRODUTO,
       CAST(M.DESCRICAO AS VARCHAR(50)) AS DESCRICAO_MOTIVO_MOVIMENTACAO
  FROM MOV_IT_MOVIMENTACAO_ESTOQUE I
  LEFT OUTER JOIN CAD_PRODUTO P ON (P.EMPRESA = I.EMPRESA AND P.CADASTRO = I.PRODUTO)
  LEFT OUTER JOIN CAD_IT_PRODUTO_CODIGO_BARRA G
    ON (G.EMPRESA = I.EMPRESA AND G.PRODUTO = I.PRODUTO AND G.CODIGO_BARRA = I.CODIGO_BARRA)
  LEFT OUTER JOIN CAD_MOVIMENTACAO_ESTOQUE M
    ON (M.EMPRESA = I.EMPRESA AND M.CADASTRO = I.MOTIVO_MOVIMENTACAO_ESTOQUE)
 WHERE I.EMPRESA = :EMPRESA
   AND I.NUMERO = :NUMERO
 ORDER BY I.SEQ)sql";

// The reference setting is tested first and wins: "2" there together with "Grade" still gives
// Referencia. Without an open company record, or with other values, the plain product code is
// used.
ModoCodigo modo_da_empresa() {
    QString referencia, tipo;
    if (dm && dm->qryempresa.active() && !dm->qryempresa.isEmpty()) {
        if (const db::Field* f = dm->qryempresa.findField("USA_REFERENCIA_COMPRA_VENDA")) {
            referencia = f->asString();
        }
        if (const db::Field* f = dm->qryempresa.findField("TIPO_CODIGO_BARRAS")) {
            tipo = f->asString();
        }
    }
    if (referencia == QLatin1String("2")) {
        return ModoCodigo::Referencia;
    }
    if (tipo == QLatin1String("Simples")) {
        return ModoCodigo::CodigoBarra;
    }
    if (tipo == QLatin1String("Grade")) {
        return ModoCodigo::Grade;
    }
    return ModoCodigo::Produto;
}

// The default branch serves both CodigoBarra and Grade, whose first column is a barcode.
QString titulo_codigo(ModoCodigo modo) {
    switch (modo) {
        case ModoCodigo::Referencia:
            return QStringLiteral("Referência");
        case ModoCodigo::Produto:
            return QStringLiteral("Produto");
        default:
            return QStringLiteral("Código Barra");
    }
}

}  // namespace

// Called while the base class is still waiting to be constructed, so eu may only be captured here;
// the lambdas use it later, when the window is complete.
forms::DeclaracaoJanelaMovimento Tfrmmov_movimentacao_estoque::declara(
    ModoCodigo modo, Tfrmmov_movimentacao_estoque* eu) {
    forms::DeclaracaoJanelaMovimento d;
    d.registro.tela = kTela;
    d.registro.tabela = "MOV_MOVIMENTACAO_ESTOQUE";
    d.registro.detalhes = {"MOV_IT_MOVIMENTACAO_ESTOQUE"};
    d.registro.sql_detalhes = {kSqlItens};
    d.registro.numero_gerador = true;
    d.titulo = kTitulo;
    d.cabecalho = {
        ui::edit("edtfuncionario", QStringLiteral("Funcionário"), "FUNCIONARIO", 80).obrigatorio(),
        ui::edit("edtdata", QStringLiteral("Data"), "DATA", 90).obrigatorio(),
    };
    forms::DeclaracaoGradeMovimento g;
    g.nome = QStringLiteral("dbmovimentacao_estoque");
    const QString mil = QStringLiteral(",0.000");
    // The positions must agree with the Col constants of the class, which index these columns in
    // the jumps, the lookups and the hiding of columns. The first column is bound to PRODUTO or
    // CODIGO_BARRA by mode, and ligaCampos has to choose the same field.
    g.colunas = {
        {modo == ModoCodigo::Produto ? "PRODUTO" : "CODIGO_BARRA", titulo_codigo(modo)},
        {"DESCRICAO_PRODUTO", QStringLiteral("Descrição do Produto"), {}, true},
        {"UNIDADE_PRODUTO", QStringLiteral("UN"), {}, true},
        {"REFERENCIA_GRADE_PRODUTO", QStringLiteral("Referência"), {}, true},
        {"TAMANHO_GRADE_PRODUTO", QStringLiteral("Tamanho"), {}, true},
        {"COR_GRADE_PRODUTO", QStringLiteral("Cor"), {}, true},
        {"QUANTIDADE", QStringLiteral("Quantidade"), mil},
        {"MOTIVO_MOVIMENTACAO_ESTOQUE", QStringLiteral("Motivo"), QStringLiteral("0")},
        {"DESCRICAO_MOTIVO_MOVIMENTACAO",
         QStringLiteral("Descrição do Motivo da Movimentação"),
         {},
         true},
        {"ESTOQUE_ATUAL", QStringLiteral("Atual"), mil, true},
        {"ESTOQUE_ATUALIZADO", QStringLiteral("Atualizado"), mil, true},
    };
    g.decimais = {Tfrmmov_movimentacao_estoque::ColQuantidade};
    // From the code the cursor passes straight to the quantity.
    g.salto = [](int coluna) {
        return coluna >= Tfrmmov_movimentacao_estoque::ColDescricao &&
                       coluna <= Tfrmmov_movimentacao_estoque::ColCor
                   ? static_cast<int>(Tfrmmov_movimentacao_estoque::ColQuantidade)
                   : coluna;
    };
    // Lookups and registration windows are keyed by column, so they exist for the code and the
    // reason only.
    g.consulta[ColCodigo] = [eu] { eu->consultaProduto(); };
    g.consulta[ColMotivo] = [eu] { eu->consultaMotivo(); };
    g.registro[ColCodigo] = [eu] {
        produto_selecionado = 0;
        eu->abreFilha(QStringLiteral("frmcad_produto"));
    };
    g.registro[ColMotivo] = [eu] { eu->abreFilha(QStringLiteral("frmcad_movimentacao_estoque")); };
    g.pergunta_exclusao = [](db::ClientDataSet& l) {
        return QStringLiteral("Desejas Realmente Excluir o Produto ") +
               l.fieldByName("DESCRICAO_PRODUTO").asString() +
               QStringLiteral(" da Movimentação do Estoque ?");
    };
    d.grades = {g};
    d.item = QStringLiteral("Nº da Movimentação do Estoque");
    d.pergunta_inclusao = QStringLiteral(
        "O Sistema Detectou que a Movimentação do Estoque não foi Salvo.\n\n"
        "Desejas Realmente Sair da Tela e Desfazer a Inclusão ?");
    d.pergunta_alteracao = QStringLiteral(
        "O Sistema Detectou que os Dados da Movimentação do Estoque foram Alterados.\n\n"
        "Desejas Realmente Sair da Tela e Desfazer as Alterações ?");
    return d;
}

namespace {

// A default object means "not found": existe is false and the numbers are 0. Callers pass
// Produto{} where no search is possible.
struct Produto {
    bool existe = false;
    int codigo = 0;
    QString descricao;
    QString unidade;
    double estoque = 0;
    double preco_custo = 0;
    double custo_medio = 0;
    double preco_venda = 0;
    bool fracionaria = false;
};

// le_produto reads the result by position, so a column added or moved here has to be followed
// there.
const char* const kSqlProduto =
    R"sql(SELECT P.CADASTRO, P.DESCRICAO, P.UNIDADE, P.ESTOQUE, P.PRECO_CUSTO, P.CUSTO_MEDIO,
       P.PRECO_VENDA, U.PERMITE_QUANTIDADE_FRACIONARIA
  FROM CAD_PRODUTO P
  LEFT OUTER JOIN CAD_UNIDADE_MEDIDA_PRODUTO U ON (U.EMPRESA = P.EMPRESA AND U.CADASTRO = P.UNIDADE)
 WHERE P.EMPRESA = :EMPRESA)sql";

// condicao is SQL text written in this code and must contain :VALOR; the searched value itself
// travels as a parameter. Only the first row found is used.
Produto le_produto(const char* condicao, const db::Value& valor) {
    Produto p;
    db::Statement st(dm->Firebird, std::string(kSqlProduto) + " AND " + condicao);
    st.param("EMPRESA") = empresa_atual;
    st.param("VALOR") = valor;
    st.execute();
    if (st.next()) {
        p.existe = true;
        p.codigo = st.field(0).asInteger();
        p.descricao = st.field(1).asString();
        p.unidade = st.field(2).asString();
        p.estoque = st.field(3).asDouble();
        p.preco_custo = st.field(4).asDouble();
        p.custo_medio = st.field(5).asDouble();
        p.preco_venda = st.field(6).asDouble();
        // Only "2" allows fractions. A product whose unit is not registered gets no value from the
        // outer join and so counts as whole units only.
        p.fracionaria = st.field(7).asString() == QLatin1String("2");
    }
    return p;
}

Produto produto_por_codigo(int codigo) {
    return le_produto("P.CADASTRO = :VALOR", db::Value(codigo));
}

// One barcode of a product with its reference, size and colour. It holds the product's code only;
// the rest is read through produto_por_codigo.
struct LinhaGrade {
    bool existe = false;
    int produto = 0;
    QString referencia, tamanho, cor;
};

LinhaGrade le_codigo_barra(const QString& codigo) {
    LinhaGrade g;
    db::Statement st(dm->Firebird,
                     "SELECT PRODUTO, REFERENCIA, TAMANHO, COR FROM CAD_IT_PRODUTO_CODIGO_BARRA "
                     "WHERE EMPRESA = :EMPRESA AND CODIGO_BARRA = :CODIGO_BARRA");
    st.param("EMPRESA") = empresa_atual;
    st.param("CODIGO_BARRA") = codigo;
    st.execute();
    if (st.next()) {
        g.existe = true;
        g.produto = st.field(0).asInteger();
        g.referencia = st.field(1).asString();
        g.tamanho = st.field(2).asString();
        g.cor = st.field(3).asString();
    }
    return g;
}

// A reason of the company: its description and type; nothing when there is none.
struct Motivo {
    bool existe = false;
    QString descricao;
    QString tipo;
};

Motivo le_motivo(int codigo) {
    Motivo m;
    db::Statement st(dm->Firebird,
                     "SELECT DESCRICAO, TIPO_MOVIMENTACAO_ESTOQUE FROM CAD_MOVIMENTACAO_ESTOQUE "
                     "WHERE EMPRESA = :EMPRESA AND CADASTRO = :CADASTRO");
    st.param("EMPRESA") = empresa_atual;
    st.param("CADASTRO") = codigo;
    st.execute();
    if (st.next()) {
        m.existe = true;
        m.descricao = st.field(0).asString();
        m.tipo = st.field(1).asString();
    }
    return m;
}

// Fields can be set only in edit or insert state. A line or head that is already being edited or
// inserted is left in its state, so the aplica functions can call this freely.
void edita(db::ClientDataSet& ds) {
    if (ds.state() == EstadoDados::Browse) {
        ds.edit();
    }
}

// The product found (or not) into the line.
void aplica_produto(db::ClientDataSet& l, const Produto& p, const QString& codigo) {
    // An unknown product empties the line but does not remove it. The reason is left alone, and
    // the line disappears only if it is posted, through validaItem and the afterPost hook.
    edita(l);
    if (!p.existe) {
        l.fieldByName("PRODUTO").clear();
        l.fieldByName("CODIGO_BARRA").clear();
        l.fieldByName("DESCRICAO_PRODUTO").clear();
        l.fieldByName("UNIDADE_PRODUTO").clear();
        l.fieldByName("QUANTIDADE").setValue(0.0);
        l.fieldByName("ESTOQUE_ATUAL").setValue(0.0);
        return;
    }
    l.fieldByName("PRODUTO").setValue(p.codigo);
    // The column takes whatever text identified the product: the barcode, the reference or the
    // product code, depending on the mode and on whether the fallback was used.
    l.fieldByName("CODIGO_BARRA").setValue(codigo);
    l.fieldByName("DESCRICAO_PRODUTO").setValue(p.descricao);
    l.fieldByName("UNIDADE_PRODUTO").setValue(p.unidade);
    l.fieldByName("ESTOQUE_ATUAL").setValue(p.estoque);
    // A quantity already entered survives a change of product: 5 stays 5, while an empty, zero or
    // negative one becomes 1.
    if (!(l.fieldByName("QUANTIDADE").asFloat() > 0)) {
        l.fieldByName("QUANTIDADE").setValue(1.0);
    }
}

// Both the barcode and its product must exist. If either is missing, the line is emptied by
// aplica_produto and the three grade columns are emptied with it, so no size or colour of a former
// product remains.
void aplica_grade(db::ClientDataSet& l, const LinhaGrade& g, const QString& codigo) {
    const Produto p = g.existe ? produto_por_codigo(g.produto) : Produto{};
    aplica_produto(l, p, codigo);
    const bool achou = p.existe;
    l.fieldByName("REFERENCIA_GRADE_PRODUTO")
        .setValue(achou ? db::Value(g.referencia) : db::Value());
    l.fieldByName("TAMANHO_GRADE_PRODUTO").setValue(achou ? db::Value(g.tamanho) : db::Value());
    l.fieldByName("COR_GRADE_PRODUTO").setValue(achou ? db::Value(g.cor) : db::Value());
}

// The product-code fallback of the barcode and reference modes: the text read as a code; text
// that is no number finds nothing.
Produto produto_pelo_texto(const QString& texto) {
    bool ok = false;
    // The leading zero makes empty text read as code 0 instead of failing, and does not alter a
    // number: "12" becomes "012" and reads as 12. Text such as "12a" or "-5", or a number too
    // large for an int, sets ok to false.
    const int codigo = (QStringLiteral("0") + texto.trimmed()).toInt(&ok);
    return ok ? produto_por_codigo(codigo) : Produto{};
}

}  // namespace

// The mode is determined twice because modo_ does not exist yet when the base class receives its
// declaration.
Tfrmmov_movimentacao_estoque::Tfrmmov_movimentacao_estoque(QWidget* pai)
    : forms::JanelaMovimento(declara(modo_da_empresa(), this), pai), modo_(modo_da_empresa()) {
    QTableView* t = tabela(0);
    const bool grade = modo_ == ModoCodigo::Grade;
    // Reference, size and colour say something only in grade mode. Elsewhere they are hidden and
    // the description column is widened from 190 to 275.
    for (int c : {ColReferencia, ColTamanho, ColCor}) {
        t->setColumnHidden(c, !grade);
    }
    t->setColumnWidth(ColDescricao, grade ? 190 : 275);
    t->installEventFilter(this);

    // Status at the top right, the employee's name beside the header.
    lblstatus_ = new QLabel(this);
    lblstatus_->setObjectName(QStringLiteral("lblstatus"));
    QFont f = lblstatus_->font();
    f.setBold(true);
    f.setItalic(true);
    f.setUnderline(true);
    lblstatus_->setFont(f);
    layoutNumero()->addWidget(lblstatus_);
    auto* linhaNome = new QHBoxLayout;
    edtnome_funcionario_ =
        exibicao(linhaNome, "edtnome_funcionario", QStringLiteral("Nome do Funcionário"), 400);
    edtnome_funcionario_->setFocusPolicy(Qt::NoFocus);
    auto* sbfuncionario = botaoConsulta(QStringLiteral("sbfuncionario"));
    sbfuncionario->setToolTip(QStringLiteral("Consulta"));
    linhaNome->insertWidget(0, sbfuncionario, 0, Qt::AlignBottom);
    linhaNome->addStretch();
    layoutJanela()->insertLayout(2, linhaNome);

    forms::Catalogo pessoa{QStringLiteral("frmcad_pessoa"), QStringLiteral("frmcons_pessoa"),
                           "CAD_PESSOA", "NOME"};
    pessoa.aplica = [this](const db::Value& codigo, bool) { aplicaFuncionario(codigo); };
    // The person lookup is steered by globals shared with other windows, so every flag is set and
    // not just the employee one; a flag left on elsewhere would otherwise still hold.
    pessoa.antes_consulta = [] {
        consulta_funcionarios = true;
        consulta_clientes = consulta_fornecedores = consulta_vendedores = consulta_transportadoras =
            consulta_convenios = false;
        origem_dados = QStringLiteral("Servidor");
    };
    pessoa.antes_cadastro = [] {
        consulta_clientes = consulta_fornecedores = consulta_vendedores = consulta_funcionarios =
            consulta_transportadoras = consulta_convenios = false;
    };
    pessoa.depois_cadastro = [this] { restaura_tela(dm->Firebird, *this); };
    // The condition is passed as a lambda so that it is evaluated when needed: edit state and the
    // right to save both change while the window is open.
    funcionario_ = new forms::CampoCodigo(
        this, qobject_cast<QLineEdit*>(campo(QStringLiteral("edtfuncionario"))), sbfuncionario,
        cabecalho(), "FUNCIONARIO", "", pessoa,
        [this] { return emEdicao() && permite_gravar_tela; });
    funcionario_->defineCaixaNome(edtnome_funcionario_);

    btnimprimir_ = botao("btnimprimir", QStringLiteral("Imprimir"));
    btnexcluir_ = botao("btnexcluir", QStringLiteral("Excluir"));
    layoutBotoes()->insertWidget(2, btnimprimir_);
    layoutBotoes()->insertWidget(3, btnexcluir_);
    connect(btnimprimir_, &QPushButton::clicked, this,
            [this] { executa([this] { btnimprimirClick(); }); });
    connect(btnexcluir_, &QPushButton::clicked, this,
            [this] { executa([this] { btnexcluirClick(); }); });
    // The grid keeps F2 to itself otherwise.
    defineTecla(Qt::Key_F2, [this] { abreFilha(QStringLiteral("frmcons_produto_individual")); });
    // The grid's own keys come before the grid's Enter.
    JanelaMovimento::grade(0).tecla = [this, antes = JanelaMovimento::grade(0).tecla](int tecla, Qt::KeyboardModifiers mods) {
        // teclaGradeMovimento is asked first, and only for keys without a modifier. What it turns
        // down goes to the handler that was installed before, if there was one.
        return (mods == Qt::NoModifier && teclaGradeMovimento(tecla)) || (antes && antes(tecla, mods));
    };
    // Past the reason the line is done: entering its description goes on to the next line.
    connect(tabela(0)->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& agora, const QModelIndex& antes) {
                // The test on the former column limits this to entering the column from another
                // one; moving up or down within it does not trigger another jump.
                if (agora.isValid() && agora.column() == ColDescricaoMotivo && antes.column() != ColDescricaoMotivo) {
                    executa([this] { JanelaMovimento::grade(0).proximaCelula(); });
                }
            });
    // F10 and Del in the grid act when the key is released.
    new ui::TeclaAoSoltar(this, Qt::Key_F10);
    new ui::TeclaAoSoltar(this, Qt::Key_Delete, [this](QWidget* foco) { return foco == tabela(0); });

    db::ClientDataSet& l = itens();
    // validaItem stops a bad line by throwing, so it has to run before the post. The hooks below
    // first call the handler they replace, which keeps the base window's own reactions working.
    l.beforePost = [this](db::ClientDataSet& ds) { validaItem(ds); };
    l.afterPost = [antes = l.afterPost](db::ClientDataSet& ds) {
        if (antes) {
            antes(ds);
        }
        // A line whose product does not exist goes as soon as it is posted.
        if (ds.fieldByName("PRODUTO").asInteger() == 0) {
            // validaItem lets such a line pass with product 0 instead of refusing it, so this is
            // where it is finally removed.
            ds.deleteRecord();
        }
    };
    l.afterOpen = [this, antes = l.afterOpen](db::ClientDataSet& ds) {
        if (antes) {
            antes(ds);
        }
        ligaCampos();
    };
    // Covers a line set that is already open now; later openings are handled by the afterOpen hook
    // above. On a closed set the call does nothing.
    ligaCampos();
    // Status and employee name are plain widgets outside the declared fields, so they are
    // refreshed whenever the head scrolls or is opened.
    cabecalho().afterScroll = [this, antes = cabecalho().afterScroll](db::ClientDataSet& ds) {
        if (antes) {
            antes(ds);
        }
        mostraCabecalho();
    };
    cabecalho().afterOpen = [this, antes = cabecalho().afterOpen](db::ClientDataSet& ds) {
        if (antes) {
            antes(ds);
        }
        mostraCabecalho();
    };
}

Tfrmmov_movimentacao_estoque::~Tfrmmov_movimentacao_estoque() = default;

// The only detail in the declaration has index 0, so this is the set of movement lines.
db::ClientDataSet& Tfrmmov_movimentacao_estoque::itens() {
    return registro().detalhe(0);
}

// The typed text of the code, the quantity and the reason goes through the window's rules.
void Tfrmmov_movimentacao_estoque::ligaCampos() {
    db::ClientDataSet& l = itens();
    if (!l.active()) {
        return;
    }
    l.fieldByName(modo_ == ModoCodigo::Produto ? "PRODUTO" : "CODIGO_BARRA").onSetText =
        [this](db::Field&, const QString& t) { codigoDigitado(t); };
    l.fieldByName("QUANTIDADE").onSetText = [this](db::Field&, const QString& t) {
        quantidadeDigitada(t);
    };
    l.fieldByName("MOTIVO_MOVIMENTACAO_ESTOQUE").onSetText = [this](db::Field&, const QString& t) {
        motivoDigitado(t);
    };
}

// Each mode finds the product its own way, and all of them end in aplica_produto, which also
// handles "not found".
void Tfrmmov_movimentacao_estoque::codigoDigitado(const QString& texto) {
    db::ClientDataSet& l = itens();
    const QString t = texto.trimmed();
    switch (modo_) {
        case ModoCodigo::Grade:
            // Here a barcode has to be a registered one; there is no fallback to the product code,
            // which could not tell size and colour.
            aplica_grade(l, le_codigo_barra(t), t);
            return;
        case ModoCodigo::CodigoBarra: {
            // Barcodes are searched with 13 digits, so "789" is looked up as 0000000000789. If
            // that is not registered, the text as typed is tried as product code 789, and the line
            // then keeps the short text.
            const QString completo = completa_zeros_esquerda(t, 13);
            const LinhaGrade g = le_codigo_barra(completo);
            if (g.existe) {
                aplica_produto(l, produto_por_codigo(g.produto), completo);
            } else {
                aplica_produto(l, produto_pelo_texto(t), t);
            }
            return;
        }
        case ModoCodigo::Referencia: {
            // The reference is searched in upper case, and the same upper-case text goes into the
            // line. If no product has it, the typed text is tried as a product code and stored as
            // typed.
            const QString referencia = t.toUpper();
            const Produto p = le_produto("P.REFERENCIA = :VALOR", db::Value(referencia));
            aplica_produto(l, p.existe ? p : produto_pelo_texto(t), p.existe ? referencia : t);
            return;
        }
        case ModoCodigo::Produto: {
            const int codigo = codigo_inteiro_digitado(t);
            // Although the column shown is PRODUTO, the barcode field is filled with the code's
            // digits too, so it has a content in this mode as well.
            aplica_produto(l, produto_por_codigo(codigo), QString::number(codigo));
            return;
        }
    }
}

void Tfrmmov_movimentacao_estoque::quantidadeDigitada(const QString& texto) {
    db::ClientDataSet& l = itens();
    if (!ui::numeroDaCelula(l.fieldByName("QUANTIDADE"), texto, 3).alterado) {
        return;  // left as it was: the stored quantity, and the stock it moved, stay
    }
    // With the leading zero an emptied cell reads as 0 and not as an invalid number. That 0 is
    // accepted here and refused later by validaItem, when the line is posted.
    const auto lido = ui::leNumero(QStringLiteral("0") + texto.trimmed());
    if (!lido) {
        mostra_erro(QStringLiteral("'%1' não é um valor numérico válido.").arg(texto.trimmed()));
        throw Abort();
    }
    // Rounding comes before the test for whole units, so 2.0004 becomes 2 and passes, while 1.5
    // remains a fraction.
    const double q = arredonda_valor(*lido, 3);
    edita(l);
    const int produto = l.fieldByName("PRODUTO").asInteger();
    if (produto > 0) {
        const Produto p = produto_por_codigo(produto);
        // For a unit without fractions 1.5 is refused because its truncated value 1 differs. The
        // quantity is set to 0, which validaItem does not let through, so the user has to enter
        // another.
        if (p.existe && !p.fracionaria && std::trunc(q) != q) {
            l.fieldByName("QUANTIDADE").setValue(0.0);
            mostra_mensagem(
                QStringLiteral("A Unidade de Venda do Produto ") + p.descricao +
                QStringLiteral("\nNão permite Efetuar uma Movimentação com Quantidade Fracionária. "
                               "Verifique..."));
            return;
        }
    }
    l.fieldByName("QUANTIDADE").setValue(q);
}

void Tfrmmov_movimentacao_estoque::motivoDigitado(const QString& texto) {
    // Typing and the lookup window meet in aplicaMotivo, so both follow the same rules.
    aplicaMotivo(codigo_inteiro_digitado(texto));
}

// An inactive reason is taken too; an unknown one empties code and description.
void Tfrmmov_movimentacao_estoque::aplicaMotivo(int codigo) {
    db::ClientDataSet& l = itens();
    const Motivo m = le_motivo(codigo);
    edita(l);
    // Code and description are always written together, so the line never shows a description that
    // belongs to another reason.
    l.fieldByName("MOTIVO_MOVIMENTACAO_ESTOQUE")
        .setValue(m.existe ? db::Value(codigo) : db::Value());
    l.fieldByName("DESCRICAO_MOTIVO_MOVIMENTACAO")
        .setValue(m.existe ? db::Value(m.descricao) : db::Value());
}

// Only an employee is taken; another person is named in the refusal; an unknown code empties both.
void Tfrmmov_movimentacao_estoque::aplicaFuncionario(const db::Value& codigo) {
    QString nome;
    bool funcionario = false;
    bool existe = false;
    // An empty code skips the query and clears the field and the name without a message.
    if (!codigo.isNull()) {
        db::Statement st(
            dm->Firebird,
            "SELECT NOME, TIPO_FUNCIONARIO FROM CAD_PESSOA WHERE CADASTRO = :CADASTRO");
        st.param("CADASTRO") = codigo;
        st.execute();
        existe = st.next();
        if (existe) {
            nome = st.field(0).asString();
            // The type "2" marks an employee; any other value leads to the refusal below.
            funcionario = st.field(1).asString() == QLatin1String("2");
        }
    }
    db::ClientDataSet& c = cabecalho();
    edita(c);
    c.fieldByName("FUNCIONARIO").setValue(funcionario ? codigo : db::Value());
    edtnome_funcionario_->setText(funcionario ? nome : QString());
    // The message comes after the fields are emptied and only for a person who exists. An unknown
    // code is cleared silently.
    if (existe && !funcionario) {
        mostra_mensagem(nome +
                        QStringLiteral(" não está configurado como Funcionário. Verifique..."));
    }
}

// Last check before a line is stored, run by beforePost. The product and the reason are read again
// instead of trusting what the line displays, and an Abort keeps the line from being posted.
void Tfrmmov_movimentacao_estoque::validaItem(db::ClientDataSet& l) {
    const Produto p = produto_por_codigo(l.fieldByName("PRODUTO").asInteger());
    if (!p.existe) {
        // A line without a product is not refused: it gets neutral values, is posted, and is
        // deleted by the afterPost hook. Refusing it would hold the user in an empty line.
        l.fieldByName("PRODUTO").setValue(0);
        l.fieldByName("QUANTIDADE").setValue(1.0);
        l.fieldByName("MOTIVO_MOVIMENTACAO_ESTOQUE").setValue(0);
        return;
    }
    const double q = l.fieldByName("QUANTIDADE").asFloat();
    // Written as a negation so that zero, negative values and NaN are all refused.
    if (!(q > 0)) {
        mostra_mensagem(
            QStringLiteral("Quantidade do Produto não Informado ou Inválido. Verifique..."));
        throw Abort();
    }
    const Motivo m = le_motivo(l.fieldByName("MOTIVO_MOVIMENTACAO_ESTOQUE").asInteger());
    if (!m.existe) {
        mostra_mensagem(QStringLiteral(
            "Motivo da Movimentação do Estoque não Informado ou Inválido. Verifique..."));
        throw Abort();
    }
    // The calculation starts from the stock noted in the line when its product was entered. With
    // 10 in stock and a quantity of 3, a "Saída" reason gives 7 and every other type gives 13.
    // This is only the figure kept in the line; no statement here updates the product itself.
    const double atual = l.fieldByName("ESTOQUE_ATUAL").asFloat();
    l.fieldByName("ESTOQUE_ATUALIZADO")
        .setValue(m.tipo == QStringLiteral("Saída") ? atual - q : atual + q);
    // The line keeps its own copy of the prices as they are at posting, costs with three decimals
    // and the sale price with two.
    l.fieldByName("PRECO_CUSTO").setValue(arredonda_valor(p.preco_custo, 3));
    l.fieldByName("CUSTO_MEDIO").setValue(arredonda_valor(p.custo_medio, 3));
    l.fieldByName("PRECO_VENDA").setValue(arredonda_valor(p.preco_venda, 2));
    // Comes last, so a line refused by one of the checks above does not get this far.
    bloqueiaRegistro();
}

// A new movement starts as "Pendente" with today's date. Setting fields neither scrolls nor opens
// the head, so the status label is refreshed by hand.
void Tfrmmov_movimentacao_estoque::novoRegistro() {
    cabecalho().fieldByName("DATA").setValue(QDate::currentDate());
    cabecalho().fieldByName("STATUS").setValue(QStringLiteral("Pendente"));
    mostraCabecalho();
}

void Tfrmmov_movimentacao_estoque::valida() {
    db::ClientDataSet& c = cabecalho();
    const db::Field& funcionario = c.fieldByName("FUNCIONARIO");
    // A null code is passed as empty text, because asInteger alone would not tell "nothing
    // entered" from a number.
    if (verifica_campo_nao_informado(
            funcionario.isNull() ? QString() : QString::number(funcionario.asInteger()),
            QStringLiteral("Funcionário"))) {
        focaCampo(QStringLiteral("edtfuncionario"));
        throw Abort();
    }
    if (!c.fieldByName("DATA").asDate().isValid()) {
        mostra_mensagem(QStringLiteral("Data não Informado ou Inválido. Verifique..."));
        // The focus is set before the Abort, so the user lands on the field that stopped the
        // saving.
        focaCampo(QStringLiteral("edtdata"));
        throw Abort();
    }
}

void Tfrmmov_movimentacao_estoque::mostraCabecalho() {
    db::ClientDataSet& c = cabecalho();
    // A record being inserted counts as a line although the set may still be empty; otherwise the
    // status of a new movement would stay blank.
    const bool linha = c.active() && (!c.isEmpty() || c.state() == EstadoDados::Insert);
    lblstatus_->setText(linha ? c.fieldByName("STATUS").asString() : QString());
    funcionario_->mostraNome();
    btnexcluir_->setEnabled(permite_excluir_tela);
}

// Title and rights are globals shared by the windows, so this window's own state is restored after
// every child.
void Tfrmmov_movimentacao_estoque::abreFilha(const QString& tela) {
    abreTela(tela, this);
    restaura_tela(dm->Firebird, *this);
}

// The product lookup hands back the code text of the chosen product (its barcode or code); in
// grade mode that text is a grade barcode, typed as such.
void Tfrmmov_movimentacao_estoque::consultaProduto() {
    db::ClientDataSet& l = itens();
    // The current description is handed to the lookup through the same global that later brings
    // the chosen text back. codigo_retorno is zeroed first, so a 0 afterwards means that nothing
    // was chosen.
    texto_retorno = l.fieldByName("DESCRICAO_PRODUTO").asString();
    codigo_retorno = 0;
    filtro_relatorio.clear();
    origem_dados = QStringLiteral("Servidor");
    abreTela(QStringLiteral("frmcons_produto"), this);
    titulo_tela_atual = windowTitle();
    if (codigo_retorno == 0) {
        return;
    }
    if (modo_ == ModoCodigo::Grade) {
        aplica_grade(l, le_codigo_barra(texto_retorno.trimmed()), texto_retorno.trimmed());
        return;
    }
    const Produto p = produto_por_codigo(codigo_retorno);
    // If the chosen product cannot be read, the line stays as it was, unlike a wrongly typed code,
    // which empties it.
    if (p.existe) {
        aplica_produto(
            l, p,
            modo_ == ModoCodigo::Produto ? QString::number(p.codigo) : texto_retorno.trimmed());
    }
}

void Tfrmmov_movimentacao_estoque::consultaMotivo() {
    db::ClientDataSet& l = itens();
    texto_retorno = l.fieldByName("DESCRICAO_MOTIVO_MOVIMENTACAO").asString();
    codigo_retorno = 0;
    abreTela(QStringLiteral("frmcons_movimentacao_estoque"), this);
    titulo_tela_atual = windowTitle();
    // Closing the lookup without a choice leaves the present reason untouched.
    if (codigo_retorno != 0) {
        aplicaMotivo(codigo_retorno);
    }
}

// Left in the quantity goes back to the code; Enter in the quantity of a new last line without
// a product goes to "Gravar".
bool Tfrmmov_movimentacao_estoque::teclaGradeMovimento(int tecla) {
    // Returns true when the key is used up and false to let the former handler act. Only the
    // quantity column is treated here.
    QTableView* t = tabela(0);
    const QModelIndex i = t->currentIndex();
    if (!i.isValid() || i.column() != ColQuantidade) {
        return false;
    }
    if (tecla == Qt::Key_Left) {
        // Jumps over the description and grade columns, the way back for the forward jump declared
        // in salto.
        t->setCurrentIndex(t->model()->index(i.row(), ColCodigo));
        return true;
    }
    db::ClientDataSet& l = itens();
    // All conditions are needed: with a product entered, in an existing line or above the last
    // row, Enter keeps its usual meaning in the grid. Here it shows that the user has no more
    // lines to enter.
    if ((tecla == Qt::Key_Return || tecla == Qt::Key_Enter) && l.state() == EstadoDados::Insert &&
        l.fieldByName("PRODUTO").asInteger() == 0 && i.row() == t->model()->rowCount() - 1) {
        if (QWidget* b = campo(QStringLiteral("btngravar"))) {
            b->setFocus();
        }
        return true;
    }
    return false;
}

// Printing reads the stored movement again: what is on screen and not saved is not printed.
void Tfrmmov_movimentacao_estoque::btnimprimirClick() {
    const int n = registro().numero();
    // The tests run from left to right, so the record is opened again only for a valid number in
    // the saved state. Any failure gives the same message and clears the window.
    if (n < 1 || registro().estado() != forms::RegistroJanelaMovimento::Estado::Gravado ||
        !registro().abre({db::Value(empresa_atual), db::Value(n)})) {
        mostra_mensagem(kInexistente);
        btnlimparClick();
        return;
    }
    mostraGravado();
    Tfrmmov_movimentacao_estoque_opcao_impressao opcao(this);
    opcao.exec();
    titulo_tela_atual = windowTitle();
    // The options window answers through this global; blank means it was left without a choice,
    // and nothing is printed.
    if (opcao_impressao.trimmed().isEmpty()) {
        return;
    }
    const bool custo = opcao_impressao == Tfrmmov_movimentacao_estoque_opcao_impressao::kPrecoCusto;
    imprime_movimentacao_estoque(this, cabecalho(), itens(), modo_ == ModoCodigo::Produto, custo,
                                 edtnome_funcionario_->text());
}

// Only the head is deleted here: its lines go with it in the database, each giving its stock back.
void Tfrmmov_movimentacao_estoque::btnexcluirClick() {
    // As in printing, the record is opened again first, so the deletion is confirmed for a
    // movement that still exists.
    const int n = registro().numero();
    if (n < 1 || registro().estado() != forms::RegistroJanelaMovimento::Estado::Gravado ||
        !registro().abre({db::Value(empresa_atual), db::Value(n)})) {
        mostra_aviso_exclusao_invalida(QStringLiteral("Movimentação do Estoque"));
        btnlimparClick();
        return;
    }
    if (confirma_exclusao(QStringLiteral("Desejas Realmente Excluir a Movimentação do Estoque"),
                          QString())) {
        // The order matters: the record is locked before it is touched, and grava() comes after
        // deleteRecord() because it is the step that saves the deletion.
        registro().bloqueia();
        registro().libera();
        cabecalho().deleteRecord();
        registro().grava();
    }
    // The window is cleared even when the user answers no, so it does not go on showing the
    // movement.
    btnlimparClick();
}

// A new window is built at each opening, so a changed code setting of the company takes effect the
// next time the screen is opened.
void registra_movimentacao_estoque() {
    registerScreen(kTela, kTitulo, [](QWidget* pai) -> std::unique_ptr<QDialog> {
        return std::make_unique<Tfrmmov_movimentacao_estoque>(pai);
    });
}

}  // namespace zx::estoque
