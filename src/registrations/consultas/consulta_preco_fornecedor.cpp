// One product's sale prices per supplier, read only, opened from the product lookup (F7).

#include "registrations/consultas/consultas_documentos.h"

#include "app/pos/udm_frente_caixa.h"
#include "app/registro_telas.h"
#include "app/udm.h"
#include "common/uglobal.h"
#include "forms/estado_consulta.h"
#include "platform/db/clientdataset.h"
#include "platform/db/provider.h"
#include "platform/db/statement.h"
#include "platform/ui/formulario.h"
#include "platform/ui/janela.h"
#include "platform/ui/modelo_grade.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace zx::consultas {
namespace {

// The constructor builds the widgets and ties the grid to cds_. The first showing then runs
// FormShow(), which reads the product named by the global produto_selecionado. That global and
// empresa_atual must therefore be set before the window is shown.
class Tfrmcons_produto_preco_fornecedor : public ui::Janela {
public:
    explicit Tfrmcons_produto_preco_fornecedor(QWidget* pai)
        : ui::Janela(pai),
          provider_(origem_dados == QLatin1String("Frente Caixa") && dm_frente_caixa ? dm_frente_caixa->Firebird
                                                                                      : dm->Firebird,
                    "MOV_IT_TABELA_PRECO_VENDA") {
        setObjectName(QStringLiteral("frmcons_produto_preco_fornecedor"));
        setWindowTitle(QStringLiteral("Consulta do Preço dos Produtos por Fornecedor"));
        titulo_tela_atual = windowTitle();
        // cds_ keeps a pointer to provider_, which is why provider_ is declared before it: members
        // are destroyed in reverse order, so the dataset goes first.
        cds_.setProvider(&provider_);
        // One packet: the list is a glance, never read further.
        cds_.setPacketRecords(30);
        cds_.setFetchOnDemand(false);

        edtproduto_ = new QLineEdit(this);
        edtproduto_->setObjectName(QStringLiteral("edtproduto"));
        // Disabled because it only displays the description that FormShow() looks up.
        edtproduto_->setEnabled(false);
        dbconsulta_ = new QTableView(this);
        dbconsulta_->setObjectName(QStringLiteral("dbconsulta"));
        dbconsulta_->setSelectionBehavior(QAbstractItemView::SelectRows);
        dbconsulta_->setEditTriggers(QAbstractItemView::NoEditTriggers);
        dbconsulta_->verticalHeader()->hide();
        modelo_ = new ui::ModeloGrade(cds_, this);
        // The columns are defined after each opening. Column 1, the supplier's name, is then
        // widened to 300. The handler is in place before FormShow() opens the dataset for the
        // first time.
        cds_.afterOpen = [this](db::ClientDataSet&) {
            modelo_->defineColunas({{"FORNECEDOR", QStringLiteral("Fornecedor")},
                                    {"NOME_FORNECEDOR", QStringLiteral("Nome do Fornecedor")},
                                    {"PRECO_VENDA", QStringLiteral("Preço"), QStringLiteral(",0.00")}});
            dbconsulta_->setColumnWidth(1, 300);
        };
        ui::ligaGrade(dbconsulta_, modelo_);
        auto* btnsair = new QPushButton(QStringLiteral("Sair"), this);
        btnsair->setObjectName(QStringLiteral("btnsair"));
        // Keeps Enter from pressing this button, which a QDialog would otherwise allow for its
        // push buttons.
        btnsair->setAutoDefault(false);
        // Leaves with the rejected result, since nothing is chosen here.
        connect(btnsair, &QPushButton::clicked, this, [this] { reject(); });
        auto* l = new QVBoxLayout(this);
        l->addWidget(new QLabel(QStringLiteral("Produto"), this));
        l->addWidget(edtproduto_);
        l->addWidget(dbconsulta_);
        auto* botoes = new QHBoxLayout;
        botoes->addStretch();
        botoes->addWidget(btnsair);
        l->addLayout(botoes);
        resize(520, 360);
        dbconsulta_->installEventFilter(this);
    }
    // The model refers to cds_, but as a child of the window it would be deleted only in the base
    // destructor, after cds_ is gone. Deleting it here first, while the dataset is still alive,
    // avoids that.
    ~Tfrmcons_produto_preco_fornecedor() override {
        hide();
        delete modelo_;
        cds_.close();
    }

protected:
    void showEvent(QShowEvent* e) override {
        ui::Janela::showEvent(e);
        // Qt may deliver a show event more than once in a window's life; the flag lets the queries
        // run only for the first.
        if (!mostrada_) {
            mostrada_ = true;
            executa([this] { FormShow(); });
        }
    }

    bool eventFilter(QObject* alvo, QEvent* evento) override {
        if (alvo == dbconsulta_ && evento->type() == QEvent::KeyPress) {
            auto* k = static_cast<QKeyEvent*>(evento);
            // Swallows Ctrl+Delete on the grid, because the list is read only. The comparison is
            // exact, so Delete with a further modifier passes on.
            if (k->key() == Qt::Key_Delete && k->modifiers() == Qt::ControlModifier) {
                return true;
            }
        }
        return ui::Janela::eventFilter(alvo, evento);
    }

private:
    void FormShow() {
        consulta_em_andamento = true;
        {
            db::Statement st(dm->Firebird, "SELECT DESCRICAO FROM CAD_PRODUTO WHERE EMPRESA = :EMPRESA AND CADASTRO = :CADASTRO");
            st.param("EMPRESA") = empresa_atual;
            st.param("CADASTRO") = produto_selecionado;
            st.execute();
            // A product that is not found leaves the box empty and the price query still runs.
            edtproduto_->setText(st.next() ? st.field(0).asString() : QString());
        }
        // The dataset is closed before its provider gets a new statement, and the parameters are
        // filled in after the text that names them.
        cds_.close();
        // The outer joins keep a price row even when its supplier or product has no record; the
        // name then comes back null.
        provider_.setSql(
            "SELECT I.FORNECEDOR, F.NOME AS NOME_FORNECEDOR, I.PRECO_VENDA, PR.DESCRICAO "
            "FROM MOV_IT_TABELA_PRECO_VENDA I "
            "LEFT OUTER JOIN CAD_PESSOA F ON F.CADASTRO = I.FORNECEDOR "
            "LEFT OUTER JOIN CAD_PRODUTO PR ON PR.EMPRESA = I.EMPRESA AND PR.CADASTRO = I.PRODUTO "
            "WHERE I.EMPRESA = :EMPRESA AND I.PRODUTO = :PRODUTO");
        provider_.param("EMPRESA") = empresa_atual;
        provider_.param("PRODUTO") = produto_selecionado;
        cds_.open();
        // Announces the new contents to whatever is bound to the dataset before the cursor goes to
        // the first row.
        ui::FonteDados::avisaMudanca(cds_);
        cds_.first();
        consulta_em_andamento = false;
        dbconsulta_->setFocus();
    }

    db::Provider provider_;
    db::ClientDataSet cds_;
    QLineEdit* edtproduto_;
    QTableView* dbconsulta_;
    ui::ModeloGrade* modelo_;
    // Set at the first showing and not cleared again, so one window shows one product's prices.
    bool mostrada_ = false;
};

}  // namespace

// Registers a factory under the name that precoPorFornecedor() of the product lookup passes to
// abreTela(), so the two windows share only that name and the globals. A new name has to change in
// both places.
void registra_consulta_preco_fornecedor() {
    registerScreen(QStringLiteral("frmcons_produto_preco_fornecedor"),
                   QStringLiteral("Consulta do Preço dos Produtos por Fornecedor"),
                   [](QWidget* pai) -> std::unique_ptr<QDialog> {
                       return std::make_unique<Tfrmcons_produto_preco_fornecedor>(pai);
                   });
}

}  // namespace zx::consultas
