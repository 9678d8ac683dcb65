// The B2W marketplace's price sheet: turned into a price file for CNova, or into the products'
// sale and promotional prices. Both windows read the same sheet the same way.

#include "admin/suporte/codigos_instalacao.h"
#include "admin/suporte/planilha_reparo.h"
#include "admin/suporte/produto_planilha.h"
#include "admin/suporte/reparo.h"
#include "admin/telas_admin.h"
#include "app/registro_telas.h"
#include "common/mensagens.h"
#include "common/planilha.h"
#include "common/uglobal.h"
#include "platform/db/value.h"
#include "platform/ui/janela.h"
#include "platform/ui/message_driver.h"

#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

#include <optional>
#include <string>
#include <vector>

namespace zx::admin {
namespace atualizar_preco {

using namespace suporte;

// The sheet's columns.
constexpr int kReferencia = 3;     // D
// Columns count from 0, so letter A is 0 and E is 4. A column inserted in the sheet moves the ones
// after it, and these numbers must follow.
constexpr int kPrecoVenda = 4;     // E
constexpr int kPrecoPromocao = 5;  // F
constexpr int kStatus = 8;         // I
constexpr int kCodigoBarra = 9;    // J

// The grid rows to work, from the first after the header: active rows ("ATIVO"), a reference
// repeated by the active row right after handled once.
std::vector<int> linhas_ativas(const Planilha& p) {
    // Row 0 is the header, so the scan starts at 1. With active rows A1, (inactive) B2, A1, C3, A1
    // in rows 1 to 5 the result is 1, 4 and 5: row 3 repeats the last active reference, while row
    // 5 comes after C3 and counts again.
    std::vector<int> linhas;
    // Empty until the first active row is met, so a first row whose reference is blank is still
    // kept instead of being taken for a repeat of nothing.
    std::optional<QString> anterior;
    for (int linha = 1; linha < p.linhas; ++linha) {
        // Spaces and letter case around the status do not matter: " ativo " passes. The reference
        // below is compared exactly as the cell holds it.
        if (p.celula(kStatus, linha).trimmed().toUpper() != QLatin1String("ATIVO")) {
            continue;
        }
        const QString referencia = p.celula(kReferencia, linha);
        if (anterior && *anterior == referencia) {
            continue;
        }
        // Set by active rows alone, so an inactive row between two rows of one reference does not
        // break the run. The first row of a run is the one whose prices are used.
        anterior = referencia;
        linhas.push_back(linha);
    }
    return linhas;
}

// The queries passed here select MIN(...), which gives one row even when nothing matches, with
// NULL in it. The NULL test is therefore what reports "no product"; a result with no rows is
// treated the same way. Where several products match, MIN has already settled on the lowest code.
std::optional<int> primeiro_codigo(const LinhasReparo& l) {
    if (l.empty() || l[0][0].isNull()) {
        return std::nullopt;
    }
    return l[0][0].asInteger();
}

// The window shared by both screens: it picks the file, checks it and loads it into the grid. A
// subclass adds its work through planilhaCarregada, which runs at the end of a good import, or
// through btngravarClick, which runs from the save button.
class JanelaPrecosB2W : public ui::Janela {
public:
    // With gravar false there is no save button, and btngravarClick is then not connected to
    // anything.
    JanelaPrecosB2W(QWidget* pai, const QString& nome, const QString& titulo, bool gravar)
        : ui::Janela(pai) {
        setObjectName(nome);
        setWindowTitle(titulo);
        // A global shared with the other screens, so the window that opens must put its own title
        // there.
        titulo_tela_atual = windowTitle();

        auto* rotulo = new QLabel(QStringLiteral("Selecione o Arquivo com os preços da B2W"), this);
        edtendereco_arquivo_csv_ = new QLineEdit(this);
        edtendereco_arquivo_csv_->setObjectName(QStringLiteral("edtendereco_arquivo_csv"));
        edtendereco_arquivo_csv_->setMinimumWidth(420);
        rotulo->setBuddy(edtendereco_arquivo_csv_);
        auto* procura = new QToolButton(this);
        procura->setObjectName(QStringLiteral("sbendereco_arquivo_csv"));
        procura->setText(QStringLiteral("..."));
        procura->setFocusPolicy(Qt::NoFocus);
        auto* btnabrir = new QPushButton(QStringLiteral("Importar"), this);
        btnabrir->setObjectName(QStringLiteral("btnabrir"));
        auto* linha_arquivo = new QHBoxLayout;
        linha_arquivo->addWidget(edtendereco_arquivo_csv_, 1);
        linha_arquivo->addWidget(procura);
        linha_arquivo->addWidget(btnabrir);

        StringGrid1_ = new QTableView(this);
        StringGrid1_->setObjectName(QStringLiteral("StringGrid1"));

        auto* botoes = new QHBoxLayout;
        botoes->addStretch();
        if (gravar) {
            auto* btngravar = new QPushButton(QStringLiteral("Gravar"), this);
            btngravar->setObjectName(QStringLiteral("btngravar"));
            // In a dialog, push buttons are auto-default unless told otherwise, and Enter in the
            // path field would press one of them. This is turned off for the three push buttons.
            btngravar->setAutoDefault(false);
            botoes->addWidget(btngravar);
            // The slot calls the virtual at click time, when the object is complete, so the
            // subclass's override runs even though the connection is made in the base constructor.
            connect(btngravar, &QPushButton::clicked, this,
                    [this] { executa([this] { btngravarClick(); }); });
        }
        auto* btnsair = new QPushButton(QStringLiteral("Sair"), this);
        btnsair->setObjectName(QStringLiteral("btnsair"));
        btnsair->setAutoDefault(false);
        botoes->addWidget(btnsair);
        btnabrir->setAutoDefault(false);

        auto* layout = new QVBoxLayout(this);
        layout->addWidget(rotulo);
        layout->addLayout(linha_arquivo);
        layout->addWidget(StringGrid1_, 1);
        layout->addLayout(botoes);
        resize(720, 480);

        connect(procura, &QToolButton::clicked, this,
                [this] { executa([this] { escolheArquivo(); }); });
        connect(btnabrir, &QPushButton::clicked, this,
                [this] { executa([this] { btnabrirClick(); }); });
        connect(btnsair, &QPushButton::clicked, this, [this] { reject(); });
    }

protected:
    // After the sheet is in the grid.
    virtual void planilhaCarregada() {}
    virtual void btngravarClick() {}

    // The sheet is read back from the grid at each call; the window keeps no copy or row list of
    // its own.
    const Planilha& planilha() const { return planilha_da_grade(StringGrid1_); }

private:
    void escolheArquivo() {
        const QString escolhido = ui::messageDriver().chooseFile(kFiltroPlanilha);
        // An empty answer means the choice was cancelled, and the path already typed stays.
        if (!escolhido.isEmpty()) {
            edtendereco_arquivo_csv_->setText(QDir::toNativeSeparators(escolhido));
        }
    }

    void btnabrirClick() {
        // A name pasted from the file manager comes in quotes.
        QString arquivo = edtendereco_arquivo_csv_->text().trimmed();
        // Each quote is tested by itself, so a name with one quote at either end is cleaned too. A
        // lone quote becomes an empty text here, and the second test then finds nothing to cut.
        if (arquivo.startsWith(QLatin1Char('"'))) {
            arquivo.remove(0, 1);
        }
        if (arquivo.endsWith(QLatin1Char('"'))) {
            arquivo.chop(1);
        }
        // The cleaned name goes back into the field, so what the messages report and what the user
        // sees are the same.
        edtendereco_arquivo_csv_->setText(arquivo);
        // Trimmed again because removing the quotes can uncover spaces: a quoted single space
        // passes the first trim and is caught here.
        if (arquivo.trimmed().isEmpty()) {
            mostra_mensagem(QStringLiteral("Arquivo CSV do Pedido não Informado. Verifique..."));
            edtendereco_arquivo_csv_->setFocus();
            return;
        }
        // The field shows native separators while Qt's file calls take forward slashes, hence the
        // conversion here and at the load. isFile also turns down a folder's name.
        if (!QFileInfo(QDir::fromNativeSeparators(arquivo)).isFile()) {
            mostra_mensagem(QStringLiteral("O Sistema Não Conseguiu Localizar o Arquivo CSV do "
                                           "Pedido no Diretório:\r\r") +
                            arquivo);
            edtendereco_arquivo_csv_->setFocus();
            return;
        }
        // On a false return the import stops, so planilhaCarregada does not work on a sheet that
        // was not loaded.
        if (!carrega_planilha_grade(StringGrid1_, QDir::fromNativeSeparators(arquivo))) {
            return;
        }
        planilhaCarregada();
    }

    QLineEdit* edtendereco_arquivo_csv_ = nullptr;
    QTableView* StringGrid1_ = nullptr;
};

// The CNova file: one line per product found, its code with the sheet's two prices as they
// stand. Products below the limit are found by reference, from the limit on by barcode.
class Tfrmatualizar_preco : public JanelaPrecosB2W {
public:
    explicit Tfrmatualizar_preco(QWidget* pai)
        : JanelaPrecosB2W(pai, QStringLiteral("frmatualizar_preco"),
                          QStringLiteral("Gerar planilha de Preço atualizado para CNova"), false) {}

private:
    // The import itself produces the file: this window has no save button, and the work runs as
    // soon as the sheet is in the grid.
    void planilhaCarregada() override {
        // The limit splits the product codes in two with no overlap, since the queries use < and
        // >=. With a limit of 5000, product 4999 can be found by reference and product 5000 by
        // barcode.
        const int limite = codigo_instalacao(CodigoInstalacao::ProdutoLimiteValidacaoB2W);
        ArquivoSite arquivo(QStringLiteral("Tabela de preços CNova.csv"));
        QString caminho;
        {
            // The inner block ends the progress bar's life before the closing message opens.
            BarraReparo barra(0, QStringLiteral("Gerando a planilha. Aguarde..."));
            const Planilha& p = planilha();
            barra.define_total(p.linhas);
            for (const int linha : linhas_ativas(p)) {
                barra.passo();
                std::optional<int> produto = primeiro_codigo(le_linhas_reparo(
                    nullptr,
                    R"sql(SELECT MIN(CADASTRO) FROM CAD_PRODUTO WHERE EMPRESA = :EMPRESA AND CADASTRO < :LIMITE AND REFERENCIA = :REFERENCIA)sql",
                    {{"EMPRESA", db::Value(empresa_atual)},
                     {"LIMITE", db::Value(limite)},
                     {"REFERENCIA", db::Value(p.celula(kReferencia, linha))}}));
                // The barcode is tried when the reference gave nothing, so a product below the
                // limit wins when a row could match both ways.
                if (!produto) {
                    produto = primeiro_codigo(le_linhas_reparo(
                        nullptr,
                        R"sql(SELECT MIN(PRODUTO) FROM CAD_IT_PRODUTO_CODIGO_BARRA WHERE EMPRESA = :EMPRESA AND PRODUTO >= :LIMITE AND CODIGO_BARRA = :CODIGO_BARRA)sql",
                        {{"EMPRESA", db::Value(empresa_atual)},
                         {"LIMITE", db::Value(limite)},
                         {"CODIGO_BARRA", db::Value(p.celula(kCodigoBarra, linha))}}));
                }
                // A row that matches neither way adds no line to the file, and the user is not
                // told which rows these were.
                if (produto) {
                    arquivo.linha({QString::number(*produto), p.celula(kPrecoVenda, linha),
                                   p.celula(kPrecoPromocao, linha)});
                }
            }
            // Written once, after the last row, even when no product was found.
            caminho = arquivo.grava();
        }
        mostra_mensagem(QStringLiteral("Arquivo gerado com sucesso!\rSalvo em ") +
                        QDir::toNativeSeparators(caminho));
    }
};

// The sheet's prices written into the products of the company in use, in one transaction:
// below the limit by reference, from the limit on by the reference taken as the product code;
// the products of the suppliers the marketplace's sheet must not touch keep their prices.
class Tfrmatualizar_preco_b2w : public JanelaPrecosB2W {
public:
    explicit Tfrmatualizar_preco_b2w(QWidget* pai)
        : JanelaPrecosB2W(pai, QStringLiteral("frmatualizar_preco_b2w"),
                          QStringLiteral("Alterar Preços dos Produtos da Tabela B2W"), true) {}

private:
    // Works on the sheet as it stands in the grid. Lookups and updates share one transaction, so
    // either the whole sheet's prices are confirmed or the run ends without reaching confirma.
    void btngravarClick() override {
        if (!mostra_confirmacao(
                QStringLiteral("Desejas Atualizar o Preço de Venda dos Produtos ?"))) {
            return;
        }
        const int limite = codigo_instalacao(CodigoInstalacao::ProdutoLimiteValidacaoB2W);
        // Grows into one condition per excluded supplier, each with its own parameter. Two
        // suppliers give " AND FORNECEDOR <> :FORNECEDOR_0 AND FORNECEDOR <> :FORNECEDOR_1"; with
        // an empty list it stays empty and the queries filter no supplier.
        std::string fora;
        // The parameters both lookups share. Each lookup copies them and adds its own last one, so
        // a query is not handed a parameter it does not name.
        ParametrosReparo base = {{"EMPRESA", db::Value(empresa_atual)},
                                 {"LIMITE", db::Value(limite)}};
        const std::vector<int> excluidos =
            lista_codigo_instalacao_inteiros(CodigoInstalacao::FornecedoresSemPrecoMarketplace);
        for (std::size_t i = 0; i < excluidos.size(); ++i) {
            const std::string nome = "FORNECEDOR_" + std::to_string(i);
            fora += " AND FORNECEDOR <> :" + nome;
            base.emplace_back(nome, db::Value(excluidos[i]));
        }
        // Carries the refusal out of the block below, so that its message opens after the
        // transaction and the progress bar are gone.
        std::optional<ErroCelula> recusa;
        {
            BarraReparo barra(0, QStringLiteral("Atualizando os Preços. Aguarde..."));
            const Planilha& p = planilha();
            barra.define_total(p.linhas);
            TransacaoReparo transacao;
            try {
                for (const int linha : linhas_ativas(p)) {
                    barra.passo();
                    const QString referencia = p.celula(kReferencia, linha);
                    ParametrosReparo por_referencia = base;
                    por_referencia.emplace_back("REFERENCIA", db::Value(referencia));
                    std::optional<int> produto = primeiro_codigo(transacao.seleciona(
                        "SELECT MIN(CADASTRO) FROM CAD_PRODUTO WHERE EMPRESA = :EMPRESA AND "
                        "CADASTRO < :LIMITE" +
                            fora + " AND REFERENCIA = :REFERENCIA",
                        por_referencia));
                    bool numero = false;
                    // The reference is read as a product code when it is a whole number that fits
                    // an int; "AB12" or a number too long leaves numero false and skips the second
                    // lookup.
                    const int codigo = referencia.trimmed().toInt(&numero);
                    // With a limit of 5000, a reference "7001" that matches no product's reference
                    // is looked up as product 7001. A "300" is a number as well, but the query's
                    // CADASTRO >= :LIMITE finds nothing for it.
                    if (!produto && numero) {
                        ParametrosReparo por_codigo = base;
                        por_codigo.emplace_back("CADASTRO", db::Value(codigo));
                        produto = primeiro_codigo(transacao.seleciona(
                            "SELECT MIN(CADASTRO) FROM CAD_PRODUTO WHERE EMPRESA = :EMPRESA AND "
                            "CADASTRO >= :LIMITE" +
                                fora + " AND CADASTRO = :CADASTRO",
                            por_codigo));
                    }
                    // A row with no product, or whose product belongs to an excluded supplier, is
                    // passed over and the run goes on.
                    if (!produto) {
                        continue;
                    }
                    // Both prices are converted before the product is touched, so a cell refused
                    // here stops the run ahead of this row's update.
                    const double venda = numero_celula(p, kPrecoVenda, linha);
                    const double promocao = numero_celula(p, kPrecoPromocao, linha, 0.0);
                    protege_produto(transacao, *produto);
                    // The supplier condition is not repeated here: the code came from a query that
                    // had already applied it.
                    transacao.executa(
                        R"sql(UPDATE CAD_PRODUTO SET PRECO_VENDA = :PRECO_VENDA, PRECO_PROMOCAO = :PRECO_PROMOCAO WHERE EMPRESA = :EMPRESA AND CADASTRO = :CADASTRO)sql",
                        {{"PRECO_VENDA", db::Value(venda)},
                         {"PRECO_PROMOCAO", db::Value(promocao)},
                         {"EMPRESA", db::Value(empresa_atual)},
                         {"CADASTRO", db::Value(*produto)}},
                        linha_planilha(linha));
                }
                // Reached when the loop ends without an exception. An ErroCelula at the tenth row
                // jumps past it, so the nine updates before it are not confirmed either.
                transacao.confirma();
            } catch (const ErroCelula& e) {
                recusa = e;
            }
        }
        if (recusa) {
            mostra_recusa_celula(*recusa);
            return;
        }
        mostra_mensagem(QStringLiteral("Preços Atualizados com sucesso!"));
    }
};

}  // namespace atualizar_preco

// The names and titles match those the constructors set, and must be changed in both places.
void registra_telas_atualizar_preco() {
    registerScreen(QStringLiteral("frmatualizar_preco"),
                   QStringLiteral("Gerar planilha de Preço atualizado para CNova"),
                   [](QWidget* pai) -> std::unique_ptr<QDialog> {
                       return std::make_unique<atualizar_preco::Tfrmatualizar_preco>(pai);
                   });
    registerScreen(QStringLiteral("frmatualizar_preco_b2w"),
                   QStringLiteral("Alterar Preços dos Produtos da Tabela B2W"),
                   [](QWidget* pai) -> std::unique_ptr<QDialog> {
                       return std::make_unique<atualizar_preco::Tfrmatualizar_preco_b2w>(pai);
                   });
}

}  // namespace zx::admin
