// The shared product search and its choice window.

#include "registrations/consultas/busca_produto.h"

#include "app/registro_telas.h"
#include "app/sessao.h"
#include "app/udm.h"
#include "common/uglobal.h"
#include "forms/estado_consulta.h"
#include "platform/db/clientdataset.h"
#include "platform/ui/janela.h"
#include "platform/ui/modelo_grade.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace zx::consultas {
namespace {

// A code of at most 11 digits that fits an integer.
bool codigoNumerico(const QString& texto, int& codigo) {
    // The length is checked before the conversion: eleven digits fit easily in 64 bits, so the
    // range test below can compare the true value. On refusal the output argument is left as it
    // was.
    if (texto.isEmpty() || texto.size() > 11) {
        return false;
    }
    for (const QChar c : texto) {
        // Only the plain digits 0 to 9 pass, so a sign, a blank or a decimal mark makes the text
        // no code.
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) {
            return false;
        }
    }
    bool ok = false;
    const qlonglong n = texto.toLongLong(&ok);
    // "2147483647" is accepted and "2147483648" refused. Leading zeros do not count: "00000000012"
    // gives 12.
    if (!ok || n > 2147483647LL) {
        return false;
    }
    codigo = static_cast<int>(n);
    return true;
}

// Copies the current row into the found-product globals. The data set must be open and placed on
// the wanted row.
void tomaLinhaAtual(db::ClientDataSet& ds) {
    const auto v = [&](const char* c) { return ds.fieldByName(c).asString(); };
    codigo_produto_encontrado = v("CADASTRO");
    texto_auxiliar_produto = v("CODIGO_BARRA");
    referencia_produto_encontrado = v("REFERENCIA");
    texto_auxiliar_produto_2 = v("DESCRICAO");
    unidade_produto_encontrado = v("UNIDADE");
    classificacao_fiscal_produto_encontrado = v("CLASSIFICACAO_FISCAL");
    cfop_entrada_produto_encontrado = v("CFOP_ENTRADA");
    // INATIVO equal to "2" is the inactive state; any other value, blank included, leaves the flag
    // false.
    inativo_produto_encontrado = v("INATIVO") == QLatin1String("2");
}

// The choice window runs no query of its own. It shows the rows that executa_busca_produto has
// just loaded into the shared data set, and the row picked in the grid becomes the current one
// there.
class Tfrmcons_produto_selecionar_duplicado : public ui::Janela {
public:
    explicit Tfrmcons_produto_selecionar_duplicado(QWidget* pai) : ui::Janela(pai) {
        setObjectName(QStringLiteral("frmcons_produto_selecionar_duplicado"));
        setWindowTitle(QStringLiteral("Selecione um dos produtos da lista ou clique em cancelar"));
        // No close box: "Confirmar" or "Cancelar" (Esc) are the ways out.
        setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
        dbconsulta_ = new QTableView(this);
        dbconsulta_->setObjectName(QStringLiteral("dbconsulta"));
        dbconsulta_->setSelectionBehavior(QAbstractItemView::SelectRows);
        dbconsulta_->setSelectionMode(QAbstractItemView::SingleSelection);
        dbconsulta_->setEditTriggers(QAbstractItemView::NoEditTriggers);
        dbconsulta_->verticalHeader()->hide();
        // The model works on the data module's data set itself, so moving in the grid moves the
        // row that btnconfirmarClick reads.
        modelo_ = new ui::ModeloGrade(dm->cdsbusca_produto, this);
        modelo_->defineColunas({{"CADASTRO", QStringLiteral("Cadastro")},
                                {"DESCRICAO", QStringLiteral("Descrição do Produto")},
                                {"UNIDADE", QStringLiteral("UN")},
                                {"CODIGO_BARRA", QStringLiteral("Código Barra")},
                                {"REFERENCIA", QStringLiteral("Referência")}});
        ui::ligaGrade(dbconsulta_, modelo_);
        // Column 1 is the product description in the list above.
        dbconsulta_->setColumnWidth(1, 330);
        auto* aviso = new QLabel(
            QStringLiteral("ATENÇÃO!!! A pesquisa retornou mais de 1 registro. Verifique se o produto desejado está "
                           "na lista, senão clique em \"cancelar\" para consultar ou cadastre um novo produto."),
            this);
        aviso->setObjectName(QStringLiteral("lblaviso"));
        aviso->setWordWrap(true);
        aviso->setStyleSheet(QStringLiteral("color: red;"));
        auto* btnconfirmar = new QPushButton(QStringLiteral("Confirmar"), this);
        btnconfirmar->setObjectName(QStringLiteral("btnconfirmar"));
        auto* btncancelar = new QPushButton(QStringLiteral("Cancelar"), this);
        btncancelar->setObjectName(QStringLiteral("btncancelar"));
        for (auto* b : {btnconfirmar, btncancelar}) {
            // In a QDialog, a push button that is auto default may answer Enter. It is switched
            // off so that Enter in the grid goes through the event filter alone.
            b->setAutoDefault(false);
        }
        auto* botoes = new QHBoxLayout;
        botoes->addStretch();
        botoes->addWidget(btnconfirmar);
        botoes->addWidget(btncancelar);
        auto* l = new QVBoxLayout(this);
        l->addWidget(dbconsulta_);
        l->addWidget(aviso);
        l->addLayout(botoes);
        resize(680, 330);
        connect(btnconfirmar, &QPushButton::clicked, this, [this] { executa([this] { btnconfirmarClick(); }); });
        connect(btncancelar, &QPushButton::clicked, this, [this] { reject(); });
        connect(dbconsulta_, &QTableView::doubleClicked, this, [this] { executa([this] { btnconfirmarClick(); }); });
        // Lets eventFilter see the grid's keys before the grid does.
        dbconsulta_->installEventFilter(this);
    }

    // Serves the button, the double click and Enter. With no rows it does nothing and the window
    // stays open; otherwise the globals are filled before accept ends exec.
    void btnconfirmarClick() {
        auto& ds = dm->cdsbusca_produto;
        if (ds.isEmpty()) {
            return;
        }
        codigo_retorno = ds.fieldByName("CADASTRO").asInteger();
        tomaLinhaAtual(ds);
        accept();
    }

protected:
    // The caption is set on showing, from the globals of the XML item, so it reflects the import's
    // state at that moment. With an empty item code the constructor's caption stays.
    void showEvent(QShowEvent* e) override {
        ui::Janela::showEvent(e);
        if (!codigo_produto_xml_importado.isEmpty()) {
            QString t = QStringLiteral("INF. ARQ. XML: ") + codigo_produto_xml_importado + QStringLiteral(" - ") +
                        descricao_produto_xml_importado;
            // The barcode is added only if it says something new. Code 12, description ARROZ and
            // barcode 789 give "INF. ARQ. XML: 12 - ARROZ[789]"; with barcode 12 the brackets are
            // left out.
            if (!codigo_barra_produto_xml_importado.isEmpty() &&
                codigo_barra_produto_xml_importado != codigo_produto_xml_importado) {
                t += QStringLiteral("[") + codigo_barra_produto_xml_importado + QStringLiteral("]");
            }
            setWindowTitle(t);
        }
        dbconsulta_->setFocus();
    }

    bool eventFilter(QObject* alvo, QEvent* evento) override {
        if (alvo == dbconsulta_ && evento->type() == QEvent::KeyPress) {
            const int k = static_cast<QKeyEvent*>(evento)->key();
            if (k == Qt::Key_Return || k == Qt::Key_Enter) {
                executa([this] { btnconfirmarClick(); });
                // True stops the key here, so the grid does not act on it as well.
                return true;
            }
        }
        return ui::Janela::eventFilter(alvo, evento);
    }

private:
    QTableView* dbconsulta_;
    ui::ModeloGrade* modelo_;
};

}  // namespace

// Resets the inactive flag along with the seven texts, so nothing of an earlier product remains.
void limpa_produto_encontrado() {
    codigo_produto_encontrado.clear();
    texto_auxiliar_produto.clear();
    referencia_produto_encontrado.clear();
    texto_auxiliar_produto_2.clear();
    unidade_produto_encontrado.clear();
    classificacao_fiscal_produto_encontrado.clear();
    cfop_entrada_produto_encontrado.clear();
    inativo_produto_encontrado = false;
}

// Each search starts here, because the query's parameters are shared and a value left by the
// previous search would narrow the next one. The data set is closed before they change.
void limpa_parametros_busca_produto() {
    dm->cdsbusca_produto.close();
    auto& q = dm->qrybusca_produto;
    q.param("VEMPRESA") = empresa_atual;
    q.param("VPRODUTO") = 0;
    q.param("VFORNECEDOR") = 0;
    for (const char* p : {"VREFERENCIA", "VCODIGO_BARRA", "VCODIGO_BARRA_2", "VCODIGO_PRODUTO_FORNECEDOR",
                          "VDESCRICAO_PRODUTO_FORNECEDOR"}) {
        q.param(p) = QString();
    }
    limpa_produto_encontrado();
}

// Expects the parameters to be set already. On success the globals and the current row hold the
// product; on failure the globals are emptied.
bool executa_busca_produto(bool confirma) {
    auto& ds = dm->cdsbusca_produto;
    ds.close();
    ds.open();
    ds.first();

    bool achou = false;
    const int linhas = ds.recordCount();
    // No row is a plain failure. One row without `confirma` is taken directly if its code is above
    // zero. One row with `confirma`, or two and more, goes on to the branch below; there, with the
    // mirror parameter on, the search ends as not found.
    if (linhas <= 1 && !(confirma && linhas == 1)) {
        achou = linhas == 1 && ds.fieldByName("CADASTRO").asInteger() > 0;
    } else if (!verifica_parametro_empresa(QStringLiteral("GRAVA_ESPELHO_XML_COMPRA"))) {
        // Importing into the purchase mirror never stops to ask; elsewhere the user chooses.
        auto janela = criaTela(QStringLiteral("frmcons_produto_selecionar_duplicado"));
        // A screen that could not be created and a cancelled one both count as not found.
        achou = janela && janela->exec() == QDialog::Accepted && !ds.isEmpty();
    }
    if (achou) {
        // After a choice the data set is still on the picked row, so the same copy serves both
        // paths.
        tomaLinhaAtual(ds);
    } else {
        limpa_produto_encontrado();
    }
    return achou;
}

// Text that is no valid code returns before anything is cleared, so the globals still hold the
// previous result.
bool busca_produto_por_codigo(const QString& codigo) {
    int n = 0;
    if (!codigoNumerico(codigo, n)) {
        return false;
    }
    limpa_parametros_busca_produto();
    dm->qrybusca_produto.param("VPRODUTO") = n;
    return executa_busca_produto(false);
}

bool busca_produto_por_referencia(const QString& referencia) {
    if (referencia.isEmpty()) {
        return false;
    }
    limpa_parametros_busca_produto();
    // A number is taken as the code too, which the procedure prefers.
    int n = 0;
    // "123" is searched as code 123 and as reference "123"; "AB-1" only as a reference.
    if (codigoNumerico(referencia, n)) {
        dm->qrybusca_produto.param("VPRODUTO") = n;
    }
    dm->qrybusca_produto.param("VREFERENCIA") = referencia;
    // A reference match is offered for confirmation even when it is the only row.
    return executa_busca_produto(true);
}

bool busca_produto_por_codigo_barra(const QString& codigo_barra) {
    if (codigo_barra.isEmpty()) {
        return false;
    }
    limpa_parametros_busca_produto();
    dm->qrybusca_produto.param("VCODIGO_BARRA") = codigo_barra;
    return executa_busca_produto(false);
}

// The supplier's code is searched together with the supplier, as the same code may mean different
// products for two suppliers.
bool busca_produto_por_codigo_fornecedor(int fornecedor, const QString& codigo, const QString& descricao) {
    if (codigo.isEmpty()) {
        return false;
    }
    limpa_parametros_busca_produto();
    dm->qrybusca_produto.param("VFORNECEDOR") = fornecedor;
    dm->qrybusca_produto.param("VCODIGO_PRODUTO_FORNECEDOR") = codigo;
    // The description takes part only if the company's parameter asks for it; otherwise it keeps
    // the empty value set by the reset.
    if (verifica_parametro_empresa(QStringLiteral("PESQUISA_GRADE_DESCRICAO"))) {
        dm->qrybusca_produto.param("VDESCRICAO_PRODUTO_FORNECEDOR") = descricao;
    }
    return executa_busca_produto(false);
}

// The barcode is tried first and the reference only if that finds nothing. A cancelled choice also
// counts as nothing found, so the second search still runs.
bool busca_produto_por_codigo_barra_ou_referencia(const QString& texto) {
    return busca_produto_por_codigo_barra(texto) || busca_produto_por_referencia(texto);
}

// Must run before the first search that offers a choice, since executa_busca_produto creates the
// window by this name.
void registra_consulta_produto_selecionar() {
    registerScreen(QStringLiteral("frmcons_produto_selecionar_duplicado"),
                   QStringLiteral("Selecione um dos produtos da lista ou clique em cancelar"),
                   [](QWidget* pai) -> std::unique_ptr<QDialog> {
                       return std::make_unique<Tfrmcons_produto_selecionar_duplicado>(pai);
                   });
}

}  // namespace zx::consultas
