/*
 * Searches the workshop's service orders by date, customer, vehicle, type and status, and lists
 * under them the products and services of the order under the cursor. The declaration gives the
 * frame its filters and order grid; the window adds the item grid and the two word lists, and
 * supplies the query and the extra conditions. "Filtrar" has the frame gather the orders while
 * item loading is held back, then loads the items of the first one; later moves of the cursor load
 * them through the grid model's signal. The customer and vehicle lookups exchange values with the
 * screens they open through globals, set before the call and read after it.
 */
#include "app/registro_telas.h"
#include "app/udm.h"
#include "common/mensagens.h"
#include "common/uglobal.h"
#include "forms/relatorio.h"
#include "platform/db/statement.h"
#include "platform/ui/abort.h"
#include "platform/ui/message_driver.h"
#include "platform/ui/modelo_grade.h"
#include "reports/sales/telas_relatorios_vendas.h"

#include <QAbstractItemView>
#include <QBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QToolButton>

#include <memory>
#include <string>
#include <vector>

namespace zx::relatorios_vendas {
namespace historico_ordem_servico {

using TipoCampo = db::ColumnInfo::Type;

const QString kTela = QStringLiteral("frmcons_historico_ordem_servico_oficina_mecanica");
const QString kTitulo = QStringLiteral("Consulta do Histórico das Ordens de Serviço (Oficina Mecânica)");
const QString kSemDados =
    QStringLiteral("Não existem dados a serem exibidos no relatório. Verifique a sua seleção...");

// These words fill the list and are also what is bound in the query, through currentText. Changing
// one changes which orders it matches, not just its label.
const QStringList& tipos_ordem() {
    static const QStringList t{QStringLiteral("Normal"), QStringLiteral("Garantia"), QStringLiteral("A Faturar"),
                               QStringLiteral("Seguradora Total"), QStringLiteral("Seguradora Franquia")};
    return t;
}

// The same four words are spelled out in monta_membro for the search without a status. One added
// only here would be missing from that search.
const QStringList& status_ordem() {
    static const QStringList s{QStringLiteral("Aberta"), QStringLiteral("Cancelada"), QStringLiteral("Fechada"),
                               QStringLiteral("Faturada")};
    return s;
}

// de completes the names of the two ends: "da Emissão" gives "Data Inicial da Emissão" and "Data
// Final da Emissão". chave keeps the two date filters apart and shows up in the widget names the
// window looks for, such as cbfiltrar_data_emissao.
forms::FiltroData data(const QString& chave, const QString& legenda, const QString& de, const QString& coluna) {
    forms::FiltroData f;
    f.chave = chave;
    f.legenda = legenda;
    f.rotulo = legenda;
    f.nome_inicial = QStringLiteral("Data Inicial ") + de;
    f.nome_final = QStringLiteral("Data Final ") + de;
    f.coluna = coluna;
    return f;
}

forms::DeclaracaoRelatorio declaracao_historico() {
    using report::Align;
    forms::DeclaracaoRelatorio d;
    d.tela = kTela;
    d.titulo = kTitulo;
    d.titulo_relatorio = kTitulo;
    // The order list is the frame's grid, gathered in the window's own read transaction.
    d.caminho = forms::Caminho::B;
    d.grade = true;
    // O is the alias consulta gives to MOV_ORDEM_SERVICO; the filter columns below are written
    // with it too, so they change together.
    d.alias = QStringLiteral("O");
    d.datas = {data(QStringLiteral("data_emissao"), QStringLiteral("Data da Emissão"), QStringLiteral("da Emissão"),
                    QStringLiteral("O.EMISSAO")),
               data(QStringLiteral("data_fechamento"), QStringLiteral("Data do Fechamento"),
                    QStringLiteral("do Fechamento"), QStringLiteral("O.DATA_FECHAMENTO"))};

    forms::FiltroCodigo cliente;
    cliente.chave = QStringLiteral("cliente");
    cliente.legenda = QStringLiteral("Cliente");
    cliente.rotulo = QStringLiteral("Cliente");
    cliente.assunto = QStringLiteral("Cliente");
    cliente.tabela = "CAD_PESSOA";
    cliente.campo_nome = "NOME";
    // People are not kept per company: the joins and lookups on CAD_PESSOA go by CADASTRO alone,
    // while those on CAD_VEICULO also need EMPRESA.
    cliente.por_empresa = false;
    cliente.coluna_papel = "TIPO_CLIENTE";
    cliente.papel = QStringLiteral("Cliente");
    cliente.tipos_pessoa.clientes = true;
    cliente.tela_cadastro = QStringLiteral("frmcad_pessoa");
    cliente.tela_consulta = QStringLiteral("frmcons_cliente_veiculo");
    cliente.coluna = QStringLiteral("O.CLIENTE");

    forms::FiltroCodigo veiculo;
    veiculo.chave = QStringLiteral("veiculo");
    veiculo.legenda = QStringLiteral("Veículo");
    veiculo.rotulo = QStringLiteral("Veículo");
    veiculo.assunto = QStringLiteral("Veículo");
    veiculo.tabela = "CAD_VEICULO";
    veiculo.campo_nome = "PLACA";
    // The description reads as plate, dash, description, for example "ABC1D23 - Sedan".
    // consultaVeiculo composes the same text by hand, so the two have to stay alike.
    veiculo.complementos_descricao = {{QStringLiteral(" - "), "DESCRICAO"}};
    veiculo.nome_descricao = QStringLiteral("edtdescricao_veiculo");
    veiculo.tela_cadastro = QStringLiteral("frmcad_veiculo_oficina");
    veiculo.tela_consulta = QStringLiteral("frmcons_veiculo_oficina");
    veiculo.coluna = QStringLiteral("O.VEICULO");
    d.codigos = {cliente, veiculo};

    d.colunas = {{QStringLiteral("Número"), "O_NUMERO", 60, Align::Right},
                 {QStringLiteral("Emissão"), "O_EMISSAO", 75},
                 {QStringLiteral("Fechamento"), "O_DATA_FECHAMENTO", 75},
                 {QStringLiteral("Cliente"), "O_CLIENTE", 60, Align::Right},
                 {QStringLiteral("Nome do Cliente"), "CL_NOME", 240},
                 {QStringLiteral("Placa"), "VE_PLACA", 70},
                 {QStringLiteral("Descrição do Veículo"), "VE_DESCRICAO", 200},
                 {QStringLiteral("Total"), "O_TOTAL_ORDEM_SERVICO", 90, Align::Right, QStringLiteral(",0.00")}};
    return d;
}

// The item list's first column, by how the company codes its products.
ui::ColunaGrade primeira_coluna_itens() {
    const auto valor = [](const char* campo) { return dm->qryempresa.fieldByName(campo).asString().trimmed(); };
    // The reference setting is tested first and wins over the bar code type: "2" here with "Grade"
    // there still gives "Referência". The first three outcomes show the same field,
    // I_CODIGO_BARRA, under different headings; any other setting falls back to the product code.
    if (valor("USA_REFERENCIA_COMPRA_VENDA") == QLatin1String("2")) {
        return {"I_CODIGO_BARRA", QStringLiteral("Referência"), {}, true};
    }
    const QString tipo = valor("TIPO_CODIGO_BARRAS");
    if (tipo == QLatin1String("Simples") || tipo == QLatin1String("Grade")) {
        return {"I_CODIGO_BARRA", QStringLiteral("Código Barra"), {}, true};
    }
    // A QStringLiteral because of the "º": with a UTF-8 source, QLatin1String would read its two
    // bytes as two characters and never match.
    if (tipo == QStringLiteral("Nº Série")) {
        return {"I_CODIGO_BARRA", QStringLiteral("Número Série"), {}, true};
    }
    return {"I_PRODUTO", QStringLiteral("Produto"), {}, true};
}

// The parent owns the grid, so the caller keeps a plain pointer. Selection goes by whole single
// rows and no cell can be edited.
QTableView* grade_leitura(QWidget* pai, const QString& nome) {
    auto* g = new QTableView(pai);
    g->setObjectName(nome);
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    g->setSelectionMode(QAbstractItemView::SingleSelection);
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->horizontalHeader()->setStyleSheet(
        QStringLiteral("QHeaderView::section { background: black; color: white; }"));
    return g;
}

// Puts a global back when the lookup that read it is over, whatever way it ends.
struct Restaura {
    int& global;
    // What is left is zero, not the value held before. Being a destructor, it also runs on an
    // early return and when the opened screen throws.
    ~Restaura() { global = 0; }
};

class Tfrmcons_historico_ordem_servico_oficina_mecanica : public forms::JanelaRelatorio {
public:
    explicit Tfrmcons_historico_ordem_servico_oficina_mecanica(QWidget* pai)
        : forms::JanelaRelatorio(declaracao_historico(), pai) {
        // The date edits carry the kind of date last, as the orders' own filters name them.
        for (const char* chave : {"emissao", "fechamento"}) {
            for (const char* ponta : {"inicial", "final"}) {
                // edtdata_emissao_inicial becomes edtdata_inicial_emissao, and likewise for the
                // other three. From here on a lookup has to use the new names.
                findChild<QLineEdit*>(QStringLiteral("edtdata_%1_%2").arg(QLatin1String(chave), QLatin1String(ponta)))
                    ->setObjectName(QStringLiteral("edtdata_%1_%2").arg(QLatin1String(ponta), QLatin1String(chave)));
            }
        }
        // The item grid and the two lists are made before the buttons are connected, because
        // clearing, validating and filtering all use them.
        criaListas();
        criaCombos();
        edtcliente_ = findChild<QLineEdit*>(QStringLiteral("edtcliente"));
        edtnome_cliente_ = findChild<QLineEdit*>(QStringLiteral("edtnome_cliente"));
        edtveiculo_ = findChild<QLineEdit*>(QStringLiteral("edtveiculo"));
        edtdescricao_veiculo_ = findChild<QLineEdit*>(QStringLiteral("edtdescricao_veiculo"));
        // The customer and the vehicle narrow each other's lookup: both buttons answer here.
        auto* sbcliente = findChild<QToolButton*>(QStringLiteral("sbcliente"));
        auto* sbveiculo = findChild<QToolButton*>(QStringLiteral("sbveiculo"));
        // This drops every connection of clicked, the frame's included; otherwise a click would
        // open the frame's lookup as well as this window's.
        disconnect(sbcliente, &QToolButton::clicked, nullptr, nullptr);
        disconnect(sbveiculo, &QToolButton::clicked, nullptr, nullptr);
        connect(sbcliente, &QToolButton::clicked, this, [this] { executa([this] { consultaCliente(); }); });
        connect(sbveiculo, &QToolButton::clicked, this, [this] { executa([this] { consultaVeiculo(); }); });
        // Nothing is printed: "Filtrar" fills the lists, and there is no "Imprimir".
        auto* btnfiltrar = findChild<QPushButton*>(QStringLiteral("btnfiltrar"));
        disconnect(btnfiltrar, &QPushButton::clicked, nullptr, nullptr);
        connect(btnfiltrar, &QPushButton::clicked, this, [this] { executa([this] { filtrar(); }); });
        auto* btnimprimir = findChild<QPushButton*>(QStringLiteral("btnimprimir"));
        disconnect(btnimprimir, &QPushButton::clicked, nullptr, nullptr);
        btnimprimir->hide();
        for (QLabel* rotulo : findChildren<QLabel*>()) {
            if (rotulo->text() == QLatin1String("Totais ==>")) {
                rotulo->hide();
            }
        }
        setMinimumWidth(900);
    }

    ~Tfrmcons_historico_ordem_servico_oficina_mecanica() override {
        // Members are destroyed before the base class deletes the child widgets, so the grid would
        // outlive modeloItens_. It lets go of the model first.
        dbit_ordem_servico_->setModel(nullptr);
    }

protected:
    // The names are the column aliases of the SELECT in consulta, and the declared grid columns
    // refer to them. O_DESCRICAO and O_VEICULO are gathered although no column shows them.
    void define_tbtemp(db::ClientDataSet& t) override {
        t.addFieldDef({"O_NUMERO", TipoCampo::Integer});
        t.addFieldDef({"O_EMISSAO", TipoCampo::Date});
        t.addFieldDef({"O_DATA_FECHAMENTO", TipoCampo::Date});
        t.addFieldDef({"O_DESCRICAO", TipoCampo::String, 100});
        t.addFieldDef({"O_CLIENTE", TipoCampo::Integer});
        t.addFieldDef({"CL_NOME", TipoCampo::String, 80});
        t.addFieldDef({"O_VEICULO", TipoCampo::Integer});
        t.addFieldDef({"VE_PLACA", TipoCampo::String, 8});
        t.addFieldDef({"VE_DESCRICAO", TipoCampo::String, 50});
        t.addFieldDef({"O_TOTAL_ORDEM_SERVICO", TipoCampo::Float});
    }

    // filtro is placed straight after the joins, so it has to bring its own WHERE. The outer joins
    // keep an order whose customer or vehicle is not found, with those names empty.
    std::string consulta(const std::string& filtro) const override {
        // Orders of one day come highest number first, so the newest stays on top.
        return " SELECT O.NUMERO O_NUMERO, O.EMISSAO O_EMISSAO, O.DATA_FECHAMENTO O_DATA_FECHAMENTO,"
               " O.DESCRICAO O_DESCRICAO, O.CLIENTE O_CLIENTE, CL.NOME CL_NOME, O.VEICULO O_VEICULO,"
               " VE.DESCRICAO VE_DESCRICAO, VE.PLACA VE_PLACA, O.TOTAL_ORDEM_SERVICO O_TOTAL_ORDEM_SERVICO"
               " FROM MOV_ORDEM_SERVICO O"
               " LEFT OUTER JOIN CAD_PESSOA CL ON (CL.CADASTRO = O.CLIENTE)"
               " LEFT OUTER JOIN CAD_VEICULO VE ON (VE.EMPRESA = O.EMPRESA AND VE.CADASTRO = O.VEICULO)" +
               filtro + " ORDER BY O.EMISSAO DESC, O.NUMERO DESC";
    }

    void limpa_membro() override {
        // With the flag down, moves in the order list load items again.
        recarregando_ = false;
        limpaItens();
        for (Combo& c : combos_) {
            // setChecked does not emit clicked, so the handler that hides the list does not run;
            // the list is emptied and hidden here.
            c.caixa->setChecked(false);
            c.lista->setCurrentIndex(-1);
            c.lista->hide();
        }
        findChild<QCheckBox*>(QStringLiteral("cbfiltrar_data_emissao"))->setFocus();
    }

    void valida_membro() override {
        for (const Combo& c : combos_) {
            // A ticked box with nothing chosen would filter by an empty word, so it stops the
            // search. The first one found is reported and focused, and Abort leaves the second for
            // the next try.
            if (c.caixa->isChecked() && c.lista->currentIndex() < 0) {
                mostra_mensagem(c.falta);
                c.lista->setFocus();
                throw Abort();
            }
        }
    }

    void monta_membro(QString& filtro) override {
        // The places in combos_ follow the calls in criaCombos: 0 is the type, 1 the status.
        // Swapping those calls would bind each word to the other column.
        const Combo& tipo = combos_[0];
        if (tipo.caixa->isChecked()) {
            filtro += QStringLiteral("  AND O.TIPO_ORDEM_SERVICO_MECANICA = :TIPO_ORDEM_SERVICO");
            defineParametro("TIPO_ORDEM_SERVICO", db::Value(tipo.lista->currentText()));
        }
        const Combo& status = combos_[1];
        if (status.caixa->isChecked()) {
            filtro += QStringLiteral("  AND O.STATUS = :STATUS");
            defineParametro("STATUS", db::Value(status.lista->currentText()));
        } else {
            // An unticked status still restricts: orders with no status, or with a word outside
            // these four, are not listed. Ticking the box with "Fechada" narrows the four to that
            // one.
            filtro += QStringLiteral("  AND O.STATUS IN ('Aberta', 'Cancelada', 'Fechada', 'Faturada')");
        }
    }

    void ajusta_grade(ui::ModeloGrade& modelo) override {
        connect(&modelo, &ui::ModeloGrade::linhaAtualMudou, this, [this] {
            // The flag is read at each move, not when connecting, so one connection serves both
            // the gathering, when moves are ignored, and browsing, when they load items.
            if (!recarregando_) {
                executa([this] { carregaItens(); });
            }
        });
    }

    void showEvent(QShowEvent* e) override {
        // The column is chosen at the first showing and then kept, so dm->qryempresa must be on
        // the company's row by then. A change in those settings is seen by a window opened later,
        // not by this one.
        if (!colunaEscolhida_) {
            colunaEscolhida_ = true;
            primeiraColuna_ = primeira_coluna_itens();
        }
        forms::JanelaRelatorio::showEvent(e);
    }

    bool eventFilter(QObject* alvo, QEvent* evento) override {
        // F4 in either code edit does the same as its search button. Returning true keeps the key
        // from the frame, which would otherwise handle it too.
        if ((alvo == edtcliente_ || alvo == edtveiculo_) && evento->type() == QEvent::KeyPress &&
            static_cast<QKeyEvent*>(evento)->key() == Qt::Key_F4) {
            if (alvo == edtcliente_) {
                executa([this] { consultaCliente(); });
            } else {
                executa([this] { consultaVeiculo(); });
            }
            return true;
        }
        return forms::JanelaRelatorio::eventFilter(alvo, evento);
    }

private:
    // A filter on a list of words: its box, the list, and what an empty choice is told.
    struct Combo {
        QCheckBox* caixa;
        QComboBox* lista;
        // The whole message shown by valida_membro when the box is ticked and the list has no
        // choice.
        QString falta;
    };

    void criaListas() {
        auto* principal = qobject_cast<QBoxLayout*>(layout());
        auto* dbordem_servico = findChild<QTableView*>(QStringLiteral("dbtemp"));
        dbordem_servico->setObjectName(QStringLiteral("dbordem_servico"));
        dbordem_servico->setSelectionMode(QAbstractItemView::SingleSelection);
        // The place is read before anything is inserted. If the grid is at 2, its label takes 2
        // and pushes it to 3, so the item label goes to 4 and the item grid to 5: hence posicao +
        // 2 and posicao + 3.
        const int posicao = principal->indexOf(dbordem_servico);
        auto* rotulo_ordens = new QLabel(QStringLiteral("Consulta das Ordens de Serviço"), this);
        rotulo_ordens->setObjectName(QStringLiteral("lblordem_servico"));
        principal->insertWidget(posicao, rotulo_ordens);
        dbit_ordem_servico_ = grade_leitura(this, QStringLiteral("dbit_ordem_servico"));
        auto* rotulo_itens = new QLabel(QStringLiteral("Produtos & Serviços da Ordem de Serviço"), this);
        rotulo_itens->setObjectName(QStringLiteral("lblit_ordem_servico"));
        principal->insertWidget(posicao + 2, rotulo_itens);
        principal->insertWidget(posicao + 3, dbit_ordem_servico_, 1);
    }

    void criaCombos() {
        auto* gbopcao = findChild<QGroupBox*>(QStringLiteral("gbopcao_filtro"));
        auto* grade = qobject_cast<QGridLayout*>(gbopcao->layout());
        // From the key "status_ordem_servico" come the names cbfiltrar_status_ordem_servico for
        // the box and cbstatus_ordem_servico for the list. The list starts hidden and with no
        // choice, so that a ticked box asks for one.
        const auto cria = [&](const QString& chave, const QString& legenda, const QStringList& itens,
                              const QString& assunto) {
            auto* cb = new QCheckBox(legenda, gbopcao);
            cb->setObjectName(QStringLiteral("cbfiltrar_") + chave);
            auto* lista = new QComboBox(gbopcao);
            lista->setObjectName(QStringLiteral("cb") + chave);
            lista->addItems(itens);
            lista->setCurrentIndex(-1);
            lista->hide();
            auto* linha = new QHBoxLayout;
            linha->addWidget(lista);
            linha->addStretch();
            // Read once before adding: the box and its list then share the new row, whereas a
            // second reading would already count the box's.
            const int r = grade->rowCount();
            grade->addWidget(cb, r, 0);
            grade->addLayout(linha, r, 1);
            // The box and the list are captured by value because the handler outlives this
            // function, whose locals the outer lambda takes by reference.
            connect(cb, &QCheckBox::clicked, this, [cb, lista] {
                lista->setVisible(cb->isChecked());
                if (cb->isChecked()) {
                    lista->setFocus();
                }
            });
            combos_.push_back({cb, lista, assunto + QStringLiteral(" não Informado. Preencha o Campo para Continuar...")});
        };
        cria(QStringLiteral("tipo_ordem_servico"), QStringLiteral("Tipo da Ordem de Serviço Mecânica"), tipos_ordem(),
             QStringLiteral("Tipo da Ordem de Serviço"));
        cria(QStringLiteral("status_ordem_servico"), QStringLiteral("Status da Ordem de Serviço Mecânica"),
             status_ordem(), QStringLiteral("Status da Ordem de Serviço"));
    }

    void filtrar() {
        // The order list is read whole before its first order loads the items, once.
        recarregando_ = true;
        try {
            btnfiltrarClick();
        } catch (...) {
            // The gathering may end in Abort, for instance from valida_membro. The flag has to
            // come down before the exception goes on, or moving through the orders would load no
            // items afterwards.
            recarregando_ = false;
            throw;
        }
        recarregando_ = false;
        if (tbtemp().isEmpty()) {
            // The items on show belong to an earlier search, so they go before the message
            // appears.
            limpaItens();
            ui::MessageRequest r;
            r.kind = QStringLiteral("Informação");
            r.text = kSemDados;
            ui::messageDriver().present(r);
            throw Abort();
        }
        tbtemp().first();
        // Called outright because the moves made during the gathering loaded nothing.
        carregaItens();
    }

    void limpaItens() {
        // Taken apart in order of dependence: the grid lets go of the model, the model goes, and
        // only then the data set it reads is closed.
        dbit_ordem_servico_->setModel(nullptr);
        modeloItens_.reset();
        itens_.close();
    }

    // The lines of the order under the cursor, in their sequence; the description and unit
    // come from the product's registration as it is now.
    void carregaItens() {
        // Clearing comes first, so an empty order list, or a query that fails, leaves no items of
        // another order on show.
        limpaItens();
        if (!tbtemp().active() || tbtemp().isEmpty()) {
            return;
        }
        // The fields are defined at the first load only; later loads find them there and just
        // create the data set again.
        if (itens_.fieldCount() == 0) {
            itens_.addFieldDef({"I_PRODUTO", TipoCampo::Integer});
            itens_.addFieldDef({"I_CODIGO_BARRA", TipoCampo::String, 25});
            itens_.addFieldDef({"PR_DESCRICAO", TipoCampo::String, 80});
            itens_.addFieldDef({"PR_UNIDADE", TipoCampo::String, 3});
            itens_.addFieldDef({"I_QUANTIDADE", TipoCampo::Float});
            itens_.addFieldDef({"I_VALOR", TipoCampo::Float});
            itens_.addFieldDef({"I_TOTAL", TipoCampo::Float});
        }
        itens_.createDataSet();
        // The columns are copied by position, so this SELECT must keep the order of the seven
        // definitions above: column 0 goes to I_PRODUTO and column 6 to I_TOTAL.
        auto st = prepara(
            " SELECT I.PRODUTO, I.CODIGO_BARRA, PR.DESCRICAO, PR.UNIDADE, I.QUANTIDADE, I.VALOR, I.TOTAL"
            " FROM MOV_IT_ORDEM_SERVICO I"
            " LEFT OUTER JOIN CAD_PRODUTO PR ON (PR.EMPRESA = I.EMPRESA AND PR.CADASTRO = I.PRODUTO)"
            " WHERE I.EMPRESA = :EMPRESA AND I.NUMERO = :NUMERO"
            " ORDER BY I.SEQ");
        st->param("EMPRESA") = empresa_atual;
        st->param("NUMERO") = tbtemp().fieldByName("O_NUMERO").value();
        st->execute();
        while (st->next()) {
            itens_.append();
            for (int i = 0; i < st->fieldCount(); ++i) {
                itens_.field(i).setValue(st->field(i));
            }
            itens_.post();
        }
        itens_.first();
        // The model is built once all the rows are in and the cursor is back on the first, so the
        // grid does not follow the filling row by row.
        modeloItens_ = std::make_unique<ui::ModeloGrade>(itens_);
        modeloItens_->defineColunas({primeiraColuna_,
                                     {"PR_DESCRICAO", QStringLiteral("Descrição do Produto"), {}, true},
                                     {"PR_UNIDADE", QStringLiteral("UN"), {}, true},
                                     {"I_QUANTIDADE", QStringLiteral("Quantidade"), QStringLiteral(",0.000"), true},
                                     {"I_VALOR", QStringLiteral("Valor"), QStringLiteral(",0.00"), true},
                                     {"I_TOTAL", QStringLiteral("Total"), QStringLiteral(",0.00"), true}});
        ui::ligaGrade(dbit_ordem_servico_, modeloItens_.get());
    }

    // The customers of the vehicle chosen (all customers when there is none).
    void consultaCliente() {
        texto_retorno = edtdescricao_veiculo_->text();
        // The leading zero turns an empty edit into 0 and leaves a code as it is: "15" becomes
        // "015", which reads as 15. Text that is no number also gives 0, meaning no vehicle.
        veiculo_selecionado = (QStringLiteral("0") + edtveiculo_->text()).toInt();
        Restaura volta{veiculo_selecionado};
        // Zeroed before the screen opens, so that a code left by an earlier lookup is not taken
        // for a choice. If it is still 0 afterwards, nothing was picked and the edits keep what
        // they had.
        codigo_retorno = 0;
        abreTela(QStringLiteral("frmcons_cliente_veiculo"), this);
        if (codigo_retorno == 0) {
            return;
        }
        db::Statement st(dm->Firebird, "SELECT CADASTRO, NOME, TIPO_CLIENTE FROM CAD_PESSOA WHERE CADASTRO = :CADASTRO");
        st.param("CADASTRO") = codigo_retorno;
        st.execute();
        // st.next() runs while the arguments are worked out, so the row is already current when
        // preenche reads the code from it.
        preenche(st, edtcliente_, edtnome_cliente_, st.next() ? st.field(1).asString() : QString());
    }

    // The vehicles of the customer chosen first, when the customer filter is ticked.
    void consultaVeiculo() {
        texto_retorno.clear();
        codigo_retorno = 0;
        // With the box unticked the customer counts as 0 even if a code is still in the edit.
        cliente_selecionado = findChild<QCheckBox*>(QStringLiteral("cbfiltrar_cliente"))->isChecked()
                                  ? (QStringLiteral("0") + edtcliente_->text()).toInt()
                                  : 0;
        // It lasts to the end of the method, so the global goes back to 0 after the screen has
        // used it, on each way out.
        Restaura volta{cliente_selecionado};
        abreTela(QStringLiteral("frmcons_veiculo_oficina"), this);
        if (codigo_retorno == 0) {
            return;
        }
        db::Statement st(dm->Firebird,
                         "SELECT CADASTRO, DESCRICAO, PLACA FROM CAD_VEICULO WHERE EMPRESA = :EMPRESA"
                         " AND CADASTRO = :CADASTRO");
        st.param("EMPRESA") = empresa_atual;
        st.param("CADASTRO") = codigo_retorno;
        st.execute();
        // Field 2 is the plate and field 1 the description. The dash is there even when both are
        // empty, so a row that was read never gives an empty text and its code is kept.
        preenche(st, edtveiculo_, edtdescricao_veiculo_,
                 st.next() ? st.field(2).asString() + QStringLiteral(" - ") + st.field(1).asString() : QString());
    }

    // A row read fills the code and its description; none clears both.
    static void preenche(db::Statement& st, QLineEdit* codigo, QLineEdit* descricao, const QString& texto) {
        // The text is the only sign of whether a row was read; field 0 is touched only when there
        // is one.
        if (texto.isEmpty()) {
            codigo->clear();
            descricao->clear();
            return;
        }
        codigo->setText(QString::number(st.field(0).asInteger()));
        descricao->setText(texto);
    }

    std::vector<Combo> combos_;
    QTableView* dbit_ordem_servico_ = nullptr;
    db::ClientDataSet itens_;
    // Declared after itens_, so it is destroyed before the data set it reads.
    std::unique_ptr<ui::ModeloGrade> modeloItens_;
    // The product code stands in until the first showing picks the column.
    ui::ColunaGrade primeiraColuna_{"I_PRODUTO", QStringLiteral("Produto"), {}, true};
    bool colunaEscolhida_ = false;
    // Set while the order list is read again: its moves then load no items.
    bool recarregando_ = false;
    // Edits made by the frame and owned by the window; the pointers stay good while it exists.
    QLineEdit* edtcliente_ = nullptr;
    QLineEdit* edtnome_cliente_ = nullptr;
    QLineEdit* edtveiculo_ = nullptr;
    QLineEdit* edtdescricao_veiculo_ = nullptr;
};

}  // namespace historico_ordem_servico

void registra_historico_ordem_servico_oficina_mecanica() {
    registerScreen(historico_ordem_servico::kTela, historico_ordem_servico::kTitulo,
                   [](QWidget* pai) -> std::unique_ptr<QDialog> {
                       // Each opening builds its own window, which passes to the caller.
                       return std::make_unique<historico_ordem_servico::Tfrmcons_historico_ordem_servico_oficina_mecanica>(
                           pai);
                   });
}

}  // namespace zx::relatorios_vendas
