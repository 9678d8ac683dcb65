/*
 * Registers the sales-order lookup and a bare order window. A declaration fixes the lookup's
 * table, columns and search modes; the subclass of forms::JanelaConsulta adds the status radios
 * and supplies SQL text, bound values and ordering through overrides. antesDaConsulta turns the
 * company's settings into the starting status and the meaning of the fourth column and mode, and
 * the SQL overrides read that state back. A click on a status resets order and search text in
 * statusClick, then runs the query again.
 */
#include "sales/consulta_pedido_venda.h"

#include "app/registro_telas.h"
#include "app/sessao.h"
#include "app/udm.h"
#include "common/geradores.h"
#include "common/mensagens.h"
#include "common/rotinas_texto.h"
#include "common/uglobal.h"
#include "forms/consulta.h"
#include "forms/estado_consulta.h"
#include "platform/db/provider.h"
#include "platform/ui/abort.h"
#include "platform/ui/formato.h"
#include "platform/ui/janela.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QRadioButton>
#include <QTableView>

#include <optional>

namespace zx {
namespace {

// Positions in c.modos. The fourth searches by trade name or by equipment, depending on a company
// setting. The code also tests for a negative mode, which matches none of these.
enum Modo { Cliente = 0, Data = 1, Contato = 2, Quarta = 3, OrdemCompra = 4 };
// Positions of the first four entries of c.colunas. A column inserted ahead of PESQUISA_F5 there
// would make antesDaConsulta hide, resize or retitle the wrong one.
enum Coluna { ColNumero, ColEmissao, ColNome, ColQuarta };

// The status radio's captions and the STATUS each lists ("Todos": every one).
const std::pair<const char*, const char*> kStatus[] = {{"Aprovados", "Aprovado"},   {"Cancelados", "Cancelado"},
                                                       {"Faturados", "Faturado"},   {"Orçamentos", "Orçamento"},
                                                       {"Pendentes", "Pendente"},   {"Todos", ""}};

forms::DeclaracaoConsulta declaracao_pedido_venda() {
    forms::DeclaracaoConsulta c;
    c.tela = QStringLiteral("frmcons_pedido_venda");
    c.titulo = QStringLiteral("Consulta dos Pedidos de Venda");
    c.tabela = "MOV_PEDIDO_VENDA";
    c.por_empresa = true;
    c.expressao_empresa = "P.EMPRESA";
    c.tem_inativo = false;
    c.tecla_f12 = false;
    c.expressao_codigo = "P.NUMERO";
    c.expressao_inativo = "";
    c.titulo_codigo = QStringLiteral("Número");
    c.campo_descricao = "NOME_CLIENTE";
    c.titulo_descricao = QStringLiteral("Razão Social / Nome do Cliente");
    c.minimo_registros = 19;
    c.descricao_inicial = false;
    // CADASTRO, NOME_CLIENTE, FONE_01_CLIENTE and PESQUISA_F5 are aliases given by textoSelecao,
    // so a name changed here must change there too.
    c.colunas = {{"CADASTRO", QStringLiteral("Número"), 55},
                 {"EMISSAO", QStringLiteral("Emissão"), 70},
                 {"NOME_CLIENTE", c.titulo_descricao, 351},
                 {"PESQUISA_F5", QStringLiteral("Nome Fantasia"), 105},
                 {"NOME_CONTATO", QStringLiteral("Nome do Contato"), 110},
                 {"FONE_01_CLIENTE", QStringLiteral("Fone"), 85},
                 {"TOTAL_PEDIDO", QStringLiteral("Total"), 75, true, QStringLiteral(",0.00")},
                 {"STATUS", QStringLiteral("Status"), 75},
                 {"NUMERO_ORDEM_COMPRA", QStringLiteral("N° Ord. Compra"), 90}};
    auto cliente = forms::modo_pesquisa("cbcliente", "Pesquisar pelo Cliente ( F2 )", Qt::Key_F2, "CL.NOME", "NOME_CLIENTE",
                        "P.EMISSAO, P.NUMERO", "EMISSAO;CADASTRO", 80);
    cliente.contem = true;
    auto data = forms::modo_pesquisa("cbdata", "Pesquisar pela Data Emissão ( F3 )", Qt::Key_F3, "P.EMISSAO", "EMISSAO",
                     "CL.NOME, P.NUMERO", "NOME_CLIENTE;CADASTRO", 10);
    data.tipo_prompt = QStringLiteral("ftDate");
    auto ordem = forms::modo_pesquisa("cbordem_compra", "Pesquisar pelo N° da Ordem de Compra ( F6 )", Qt::Key_F6,
                      "P.NUMERO_ORDEM_COMPRA", "NUMERO_ORDEM_COMPRA", "P.EMISSAO, P.NUMERO", "EMISSAO;CADASTRO", 15);
    ordem.titulo_prompt = QStringLiteral("N° Ord. Compra");
    // Must stay in the order of Modo, because the overrides recognise a mode by its position.
    c.modos = {cliente,
               data,
               forms::modo_pesquisa("cbcontato", "Pesquisar pelo Contato ( F4 )", Qt::Key_F4, "P.NOME_CONTATO", "NOME_CONTATO",
                    "P.EMISSAO, P.NUMERO", "EMISSAO;CADASTRO", 25),
               forms::modo_pesquisa("cbfantasia", "Pesquisar pelo Nome Fantasia ( F5 )", Qt::Key_F5, "CL.FANTASIA", "PESQUISA_F5",
                    "P.EMISSAO, P.NUMERO", "EMISSAO;CADASTRO", 30),
               ordem};
    return c;
}

class Tfrmcons_pedido_venda : public forms::JanelaConsulta {
public:
    explicit Tfrmcons_pedido_venda(QWidget* pai) : forms::JanelaConsulta(declaracao_pedido_venda(), pai) {
        auto* grupo = new QGroupBox(QStringLiteral(" Filtrar Somente "), this);
        grupo->setObjectName(QStringLiteral("rgstatus"));
        auto* linha = new QHBoxLayout(grupo);
        status_ = new QButtonGroup(this);
        // Each radio's id is its index in kStatus, which lets statusAtual index the table with
        // checkedId.
        int i = 0;
        for (const auto& [rotulo, valor] : kStatus) {
            auto* r = new QRadioButton(QString::fromUtf8(rotulo), grupo);
            r->setObjectName(QStringLiteral("rgstatus_%1").arg(i));
            status_->addButton(r, i++);
            linha->addWidget(r);
        }
        corpo()->insertWidget(1, grupo);
        // idClicked comes from a click and not from setChecked, so choosing the starting status in
        // antesDaConsulta runs no query of its own.
        connect(status_, &QButtonGroup::idClicked, this, [this](int) { executa([this] { statusClick(); }); });
    }

    ~Tfrmcons_pedido_venda() override { libera_memoria_processo(); }

protected:
    void antesDaConsulta() override {
        carrega_dados_sessao();
        const QString filtro = texto(dm->qryempresa, "FILTRO_CONS_PEDIDO_VENDA");
        int inicial = 5;
        for (int i = 0; i < 5; ++i) {
            if (filtro == QString::fromUtf8(kStatus[i].first)) {
                inicial = i;
            }
        }
        status_->button(inicial)->setChecked(true);
        const bool fantasia = texto(dm->qryempresa, "UTILIZA_NOME_FANTASIA_CONS_PV") == QLatin1String("2");
        equipamento_ = texto(dm->qryempresa, "LISTAR_EQUIPAMENTO_CONSULTA_PV") == QLatin1String("2");
        caixaModo(Quarta)->setVisible(fantasia);
        caixaModo(Quarta)->setEnabled(fantasia);
        mostraColuna(ColQuarta, fantasia);
        // The name column gives up 106 (351 to 245) to make room for the fourth column's 105, so
        // the grid's total width hardly changes.
        larguraColuna(ColNome, fantasia ? 245 : 351);
        if (fantasia) {
            larguraColuna(ColQuarta, 105);
        }
        resize(width(), fantasia ? 475 : 455);
        tituloColuna(ColQuarta, equipamento_ ? QStringLiteral("Descr. Equip.") : QStringLiteral("Nome Fantasia"));
        caixaModo(Quarta)->setText(equipamento_ ? QStringLiteral("Pesquisar pelo Equipamento ( F5 )")
                                                : QStringLiteral("Pesquisar pela Fantasia ( F5 )"));
        // The first list has no search value: the company's orders from the first number.
        texto_retorno.clear();
        // Until aposConsulta clears it, parametros does not look up the next order number for a
        // list of approved orders.
        abrindo_ = true;
    }

    void aposConsulta() override { abrindo_ = false; }

    // PESQUISA_F5 takes its content from colunaQuarta, so the grid keeps one column name for both
    // sources. The outer joins keep orders that have no matching customer or equipment.
    std::string textoSelecao() const override {
        return std::string("SELECT P.NUMERO AS CADASTRO, P.EMISSAO, CL.NOME AS NOME_CLIENTE, P.NOME_CONTATO, "
                           "CL.FONE_01 AS FONE_01_CLIENTE, P.TOTAL_PEDIDO, P.STATUS, CL.FANTASIA, "
                           "E.DESCRICAO AS DESCRICAO_EQUIPAMENTO, P.NUMERO_ORDEM_COMPRA, ") +
               colunaQuarta() +
               " AS PESQUISA_F5 FROM MOV_PEDIDO_VENDA P "
               "LEFT OUTER JOIN CAD_PESSOA CL ON CL.CADASTRO = P.CLIENTE "
               "LEFT OUTER JOIN CAD_EQUIPAMENTO E ON E.EMPRESA = P.EMPRESA AND E.CADASTRO = P.EQUIPAMENTO";
    }

    // Each clause added here has a parameter that parametros binds under the same test; change
    // both together. With customer and status this gives "P.CLIENTE = :CLIENTE AND P.STATUS =
    // :STATUS", and with neither an empty text.
    std::string condicao() const override {
        std::string c;
        if (filtro_relatorio == QLatin1String("CLIENTE")) {
            c = "P.CLIENTE = :CLIENTE";
        }
        if (!statusAtual().isEmpty()) {
            c += std::string(c.empty() ? "" : " AND ") + "P.STATUS = :STATUS";
        }
        return c;
    }

    // The fourth mode needs its own condition because the declaration names CL.FANTASIA, while the
    // column may be E.DESCRICAO. Any order text other than "Decrescente" counts as ascending.
    std::string condicaoPesquisa(int m) const override {
        const bool crescente = ordem_consulta != QLatin1String("Decrescente");
        if (m == Quarta) {
            return colunaQuarta() + (crescente ? " >= :PESQUISA" : " < :PESQUISA");
        }
        if (m == Cliente && !crescente) {
            return "CL.NOME <= :PESQUISA";
        }
        return {};
    }

    // For equipment read downwards without a customer filter, the result is "P.EMPRESA DESC,
    // E.DESCRICAO DESC, P.EMISSAO DESC, P.NUMERO DESC". Date and number settle the order among
    // equal names.
    std::string ordemPesquisa(int m, bool crescente) const override {
        const std::string dir = crescente ? "" : " DESC";
        const std::string coluna = m == Quarta ? colunaQuarta() : std::string("CL.NOME");
        return ordemEmpresa(dir) + coluna + dir + ", P.EMISSAO" + dir + ", P.NUMERO" + dir;
    }

    void parametros(db::Provider& p) const override {
        if (filtro_relatorio == QLatin1String("CLIENTE")) {
            p.param("CLIENTE") = cliente_selecionado;
        }
        if (!statusAtual().isEmpty()) {
            p.param("STATUS") = statusAtual();
        }
        const int m = modoAtual();
        if (m == Data) {
            const QString t = texto_retorno.trimmed();
            // The user's date format is tried first, then ISO on the first ten characters, which
            // drops a time part: "2024-03-05T10:00" is read as 2024-03-05.
            QDate d = ui::leData(t).value_or(QDate());
            if (!d.isValid()) {
                d = QDate::fromString(t.left(10), Qt::ISODate);
            }
            // Text that is no date binds 1 January of year 1, so the parameter does not receive an
            // invalid date.
            p.param("PESQUISA") = d.isValid() ? d : QDate(1, 1, 1);
        } else if (m < 0 && !abrindo_ && aprovados() && texto_retorno.trimmed().isEmpty()) {
            // Approved orders read downwards from the next number: the latest first.
            p.param("PESQUISA") = consulta_proximo_codigo(dm->Firebird, QStringLiteral("MOV_PEDIDO_VENDA"));
        }
    }

    // Checks a typed date before it is searched for. Bad input shows the message and Abort leaves
    // the search; good input is rewritten by formataData into text that parametros reads back
    // through leData. Text of other modes passes unchanged.
    QString ajustaPesquisa(int m, const QString& t) override {
        if (m != Data) {
            return t;
        }
        const std::optional<QDate> d = ui::leData(t.trimmed());
        if (!d) {
            mostra_mensagem(QStringLiteral("Data da Emissão do Pedido não Informado ou Inválido. Verifique..."));
            throw Abort();
        }
        return ui::formataData(*d);
    }

    // Only approved orders listed without a search mode run downwards; picking a mode or another
    // status makes this false.
    bool pesquisaDecrescente() const override { return aprovados() && modoAtual() < 0; }

    // One customer's orders are read through the (company, customer, number) index.
    std::string ordemEmpresa(const std::string& dir) const override {
        // DESC applies only to the column it follows, so it is repeated: "P.EMPRESA DESC,
        // P.CLIENTE DESC, ". The trailing comma lets ordemPesquisa append its own columns.
        return filtro_relatorio == QLatin1String("CLIENTE") ? "P.EMPRESA" + dir + ", P.CLIENTE" + dir + ", "
                                                            : "P.EMPRESA" + dir + ", ";
    }

private:
    // A closed dataset or an absent field reads as empty text, so a missing setting falls back to
    // its default instead of failing.
    static QString texto(db::ClientDataSet& ds, const char* c) {
        const db::Field* f = ds.active() ? ds.findField(c) : nullptr;
        return f ? f->asString().trimmed() : QString();
    }
    std::string colunaQuarta() const { return equipamento_ ? "E.DESCRICAO" : "CL.FANTASIA"; }
    QString statusAtual() const {
        const int i = status_->checkedId();
        return i < 0 ? QString() : QString::fromUtf8(kStatus[i].second);
    }
    // Relies on "Aprovados" being the first entry of kStatus.
    bool aprovados() const { return status_->checkedId() == 0; }

    void statusClick() {
        // The order must be set before the query runs, since condicaoPesquisa reads it to pick its
        // comparison.
        ordem_consulta = pesquisaDecrescente() ? QStringLiteral("Decrescente") : QStringLiteral("Crescente");
        texto_retorno.clear();
        executa_consulta();
        grade()->setFocus();
    }

    QButtonGroup* status_ = nullptr;
    // True when the fourth column and mode use the equipment's description instead of the trade
    // name.
    bool equipamento_ = false;
    bool abrindo_ = false;
};

}  // namespace

void registra_consulta_pedido_venda() {
    registerScreen(QStringLiteral("frmcons_pedido_venda"), QStringLiteral("Consulta dos Pedidos de Venda"),
                   [](QWidget* pai) -> std::unique_ptr<QDialog> { return std::make_unique<Tfrmcons_pedido_venda>(pai); });
    // The sales-order window the histories, the invoice and the reports open: a window of its
    // own with no controls, which shows nothing of the order and hands nothing back.
    registerScreen(QStringLiteral("frmmov_pedido_venda"), QStringLiteral("frmmov_pedido_venda"),
                   [](QWidget* pai) -> std::unique_ptr<QDialog> {
                       // The window has both a unique_ptr and a Qt parent. Destroying it through
                       // the pointer first detaches it from the parent, but the parent must not be
                       // destroyed while the pointer still holds it.
                       auto janela = std::make_unique<ui::Janela>(pai);
                       janela->setObjectName(QStringLiteral("frmmov_pedido_venda"));
                       janela->setWindowTitle(QStringLiteral("frmmov_pedido_venda"));
                       janela->resize(400, 300);
                       return janela;
                   });
}

}  // namespace zx
