/*
 * Lists one customer's pending titles with interest worked out to a calculation date, lets the
 * user mark some, and hands the marked keys and their summed balance to the caller. The customer
 * comes in through `cliente_selecionado`; the date and rate live in the shared `data_pagamento`
 * and `valor_juros_calculado`, which the interest window can change. Each reload goes through
 * `filtra_titulos`, which queries again, recalculates each listed row and refreshes the totals.
 * Marks exist only in the in-memory dataset, so a reload loses them, and results are published
 * only when the selection is confirmed.
 */
#include "finance/receivables/umov_contas_receber_seleciona_titulo.h"

#include "app/lista_titulos_receber.h"
#include "app/registro_telas.h"
#include "app/regras_nfe.h"
#include "app/udm.h"
#include "common/mensagens.h"
#include "common/privilegios.h"
#include "common/relogio.h"
#include "common/ubarra_progresso.h"
#include "common/uglobal.h"
#include "finance/receivables/rotinas_receber.h"
#include "finance/receivables/umov_contas_receber_calculo_juros.h"
#include "finance/receivables/umov_contas_receber_filtro.h"
#include "finance/receivables/umov_contas_receber_vencimentos.h"
#include "platform/db/clientdataset.h"
#include "platform/db/provider.h"
#include "platform/db/statement.h"
#include "platform/ui/fonte_dados.h"
#include "platform/ui/formato.h"
#include "platform/ui/janela.h"
#include "platform/ui/modelo_grade.h"
#include "sales/botao_janela.h"

#include <QAction>
#include <QColor>
#include <QDate>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QTableView>
#include <QVBoxLayout>

namespace zx {

namespace {

// Wraps the text in quotes and doubles those inside it, so a value like D'A is written as 'D''A'
// and cannot end the literal early.
QString texto_sql(const QString& s) {
    return u'\'' + QString(s).replace(u'\'', QStringLiteral("''")) + u'\'';
}

}  // namespace

// Joins the titles with OR, each one matched on all seven key fields. An empty list gives an empty
// text with no WHERE at all, which restricts nothing if appended to a query, so callers must test
// for it first.
QString monta_filtro_titulos_selecionados(const std::vector<ChaveTituloReceber>& titulos) {
    if (titulos.empty()) {
        return {};
    }
    QString w;
    bool primeiro = true;
    for (const ChaveTituloReceber& t : titulos) {
        // The first title opens one bracket more than the others, and that one stays open around
        // the whole OR chain until the return closes it. With two titles the shape is ((first) OR
        // (second)), so a condition appended with AND applies to both.
        w += primeiro ? QStringLiteral(" WHERE (((R.EMPRESA = ") : QStringLiteral("    OR ((R.EMPRESA = ");
        primeiro = false;
        // SERIE is text in the table: compared as text, as the listing does.
        w += QString::number(t.empresa) + u')' + QStringLiteral("   AND (R.CAIXA = ") + texto_sql(t.caixa) + u')' +
             QStringLiteral("   AND (R.DOCUMENTO = ") + texto_sql(t.documento) + u')' +
             QStringLiteral("   AND (R.CLIENTE = ") + QString::number(t.cliente) + u')' +
             QStringLiteral("   AND (R.NUMERO = ") + QString::number(t.numero) + u')' +
             QStringLiteral("   AND (R.SERIE = ") + texto_sql(t.serie) + u')' +
             QStringLiteral("   AND (R.PARCELA = ") + QString::number(t.parcela) + QStringLiteral("))");
    }
    return w + u')';
}

namespace {

// `abreCliente` reads these columns by position, 1 for NOME up to 4 for the interest exemption, so
// a column added or moved here must be matched there.
const char* const kSqlClienteSelecao = R"sql(SELECT CADASTRO, NOME, CLI_LIMITE_DEBITO_CREDIARIO, CLI_LIMITE_DEBITO_CHEQUE,
       CLI_NAO_COBRAR_JUROS_MENSAL
  FROM CAD_PESSOA WHERE CADASTRO = :CADASTRO)sql";

const QString kValor = QStringLiteral(",0.00");

// The mark of a row is its SELECIONA_REGISTRO field: "2" means marked and null means unmarked. The
// toggle, the reload and the final collection all depend on that convention.
class Tfrmmov_contas_receber_seleciona_titulo : public ui::Janela {
public:
    explicit Tfrmmov_contas_receber_seleciona_titulo(QWidget* pai)
        : ui::Janela(pai), dspcontas_receber_(dm->Firebird, "MOV_CONTAS_RECEBER") {
        setObjectName(QStringLiteral("frmmov_contas_receber_seleciona_titulo"));
        setWindowTitle(QStringLiteral("Contas a Receber"));
        titulo_tela_atual = windowTitle();
        // Emptied as the window is built, so that leaving by "Sair" cannot hand the caller the
        // titles of an earlier selection.
        titulos_selecionados.clear();
        dspcontas_receber_.setSql(kSqlListaTitulosReceber);
        cdscontas_receber_.setProvider(&dspcontas_receber_);

        auto* layout = new QVBoxLayout(this);
        auto* cabecalho = new QHBoxLayout;
        edtnome_cliente_ = campo(cabecalho, "edtnome_cliente", QStringLiteral("Cliente"));
        edtlimite_crediario_ = campo(cabecalho, "edtlimite_crediario", QStringLiteral("Limite Débito Crediário ==>"));
        edtlimite_cheque_ = campo(cabecalho, "edtlimite_cheque", QStringLiteral("Limite Débito Cheque ==>"));
        layout->addLayout(cabecalho);

        grade_ = new QTableView(this);
        grade_->setObjectName(QStringLiteral("dbgcontas_receber"));
        modelo_ = new ModeloOrdemAzul(cdscontas_receber_, grade_);
        modelo_->defineMarca("SELECIONA_REGISTRO");
        modelo_->defineColunas({{"DOCUMENTO", QStringLiteral("Doc."), {}, true},
                                {"NUMERO_DOCUMENTO", QStringLiteral("Número"), {}, true},
                                {"PARCELA", QStringLiteral("Parc."), {}, true},
                                {"EMISSAO", QStringLiteral("Emissão"), {}, true},
                                {"VENCIMENTO", QStringLiteral("Vencto"), {}, true},
                                {"VALOR", QStringLiteral("Valor"), kValor, true},
                                {"ULTIMA_DATA_PAGAMENTO", QStringLiteral("Data Pagto"), {}, true},
                                {"VALOR_PAGO", QStringLiteral("Valor Pago"), kValor, true},
                                {"JUROS_PAGO", QStringLiteral("Juros Pago"), kValor, true},
                                {"DESCONTO_CONCEDIDO", QStringLiteral("Desconto"), kValor, true},
                                {"DIAS_ATRAZO", QStringLiteral("Atrazo"), {}, true},
                                {"TITULO_SPC", QStringLiteral("SPC"), {}, true},
                                {"JUROS_ATUAL", QStringLiteral("Juros Atual"), kValor, true},
                                {"SALDO_ATUAL", QStringLiteral("Saldo"), kValor, true},
                                {"SELECIONA_REGISTRO", QString(), {}, true}});
        modelo_->corLinha = [this](int linha) { return cor(linha); };
        liga_grade_titulos(grade_, modelo_, this);
        // Qt reports the logical column here, which is the position in `defineColunas`, so the
        // lookup in `ordenaPelaColuna` stays right even if the columns are shown in another order.
        connect(grade_->horizontalHeader(), &QHeaderView::sectionClicked, this,
                [this](int coluna) { executa([this, coluna] { ordenaPelaColuna(coluna); }); });
        layout->addWidget(grade_);

        auto* totais = new QGridLayout;
        // Each total takes two grid columns, the label at `coluna * 2` and its box right after it:
        // column 1 puts the label in grid column 2 and the box in 3. The boxes refuse focus, so
        // the keyboard stays with the grid and buttons.
        const auto total = [&](const char* nome, const QString& rotulo, int linha, int coluna) {
            auto* l = new QLabel(rotulo, this);
            auto* e = new QLineEdit(this);
            e->setObjectName(QString::fromLatin1(nome));
            e->setReadOnly(true);
            e->setFocusPolicy(Qt::NoFocus);
            totais->addWidget(l, linha, coluna * 2);
            totais->addWidget(e, linha, coluna * 2 + 1);
            return e;
        };
        edtatraso_ = total("edtatraso", QStringLiteral("Atrazo ==>"), 0, 0);
        edtsaldo_ = total("edtsaldo", QStringLiteral("Saldo ==>"), 1, 0);
        edtjuros_atual_ = total("edtjuros_atual", QStringLiteral("Juros ==>"), 2, 0);
        edttaxa_juros_ = total("edttaxa_juros", QStringLiteral("Taxa Juros ==>"), 0, 1);
        edtdata_calculo_ = total("edtdata_calculo", QStringLiteral("Data Cálculo Juros ==>"), 1, 1);
        edttotal_titulos_ = total("edttotal_titulos", QStringLiteral("Total Títulos ==>"), 2, 1);
        edtjuros_pago_ = total("edtjuros_pago", QStringLiteral("Juros ==>"), 0, 2);
        edtdesconto_ = total("edtdesconto", QStringLiteral("Descontos ==>"), 1, 2);
        edtvalor_pago_ = total("edtvalor_pago", QStringLiteral("Valor Pago ==>"), 2, 2);
        layout->addLayout(totais);

        menu_ = new QMenu(this);
        menu_->setObjectName(QStringLiteral("ppopcoes"));
        acao(menu_->addAction(QStringLiteral("&1 - Selecionar o Título")), "mniselecionar_titulo",
             [this] { selecionaTitulo(); });
        acao(menu_->addAction(QStringLiteral("2 - Visualizar Produtos / Receitas do Título")), "mnivisualizar_produtos",
             [this] { visualizaDocumento(); });
        acao(menu_->addAction(QStringLiteral("3 - Calcular Juros com Data Futura")), "mnicalcular_juros",
             [this] { calculaJurosFuturo(); });
        grade_->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(grade_, &QWidget::customContextMenuRequested, this,
                [this](const QPoint& p) { menu_->popup(grade_->viewport()->mapToGlobal(p)); });

        auto* botoes = new QHBoxLayout;
        botoes->addWidget(botao_janela(this, "btnselecionar", QStringLiteral("Selecionar"), [this] { seleciona(); }));
        botoes->addWidget(botao_janela(this, "btnfiltro", QStringLiteral("Filtro"), [this] { filtro(); }));
        botoes->addWidget(botao_janela(this, "btnlimpar", QStringLiteral("Limpar"), [this] { limpa(); }));
        botoes->addWidget(botao_janela(this, "btnsair", QStringLiteral("Sair"), [this] { reject(); }));
        layout->addLayout(botoes);

        defineTecla(Qt::Key_F2, [this] {
            abreTela(QStringLiteral("frmcons_produto_individual"), this);
            restaura_tela(dm->Firebird, *this);
        });
        defineTecla(Qt::Key_F5, [this] { menu_->popup(grade_->mapToGlobal(QPoint(0, 0))); });
        // `abreCliente` has to succeed before `limpa` runs, because `limpa` takes its rate from
        // the exemption flag that the customer's record sets.
        verificaAoMostrar([this] { return abreCliente(); }, [this] { limpa(); });
    }

    // Marks toggled since the last load are still pending changes in the dataset. They are dropped
    // rather than applied, as they are working data of this window and not something to store in
    // the table.
    ~Tfrmmov_contas_receber_seleciona_titulo() override {
        if (cdscontas_receber_.active()) {
            cdscontas_receber_.cancelUpdates();
            cdscontas_receber_.setFiltered(false);
            cdscontas_receber_.close();
        }
    }

protected:
    bool eventFilter(QObject* alvo, QEvent* evento) override {
        // Mouse events of a table view arrive at its viewport, not at the view itself, hence the
        // comparison. `grade_` starts null and is tested because events can reach the window
        // before the constructor has made the grid. Returning true stops the double click there,
        // so it toggles the mark and does nothing else.
        if (grade_ && alvo == grade_->viewport() && evento->type() == QEvent::MouseButtonDblClick) {
            executa([this] { selecionaTitulo(); });
            return true;
        }
        // The base class sees the event only if `exclusao_ignorada` has not claimed it.
        return exclusao_ignorada(grade_, alvo, evento) || ui::Janela::eventFilter(alvo, evento);
    }

private:
    QLineEdit* campo(QHBoxLayout* onde, const char* nome, const QString& rotulo) {
        onde->addWidget(new QLabel(rotulo, this));
        auto* e = new QLineEdit(this);
        e->setObjectName(QString::fromLatin1(nome));
        e->setReadOnly(true);
        e->setFocusPolicy(Qt::NoFocus);
        onde->addWidget(e);
        return e;
    }

    // The action keeps its own copy of the function, so it can run long after the constructor that
    // passed it has returned.
    void acao(QAction* a, const char* nome, std::function<void()> f) {
        a->setObjectName(QString::fromLatin1(nome));
        connect(a, &QAction::triggered, this, [f = std::move(f)] { executa(f); });
    }

    // Fills the header from the customer's record and remembers the exemption. It returns false
    // after a message when the code is zero or negative or no record is found, leaving the header
    // untouched.
    bool abreCliente() {
        db::Statement st(dm->Firebird, kSqlClienteSelecao);
        st.param("CADASTRO") = cliente_selecionado;
        st.execute();
        if (cliente_selecionado <= 0 || !st.next()) {
            mostra_mensagem(QStringLiteral("Cliente não Informado ou Inexistente. Verifique..."));
            return false;
        }
        edtnome_cliente_->setText(st.field(1).asString());
        edtlimite_crediario_->setText(ui::formataNumero(st.field(2).asDouble(), kValor));
        edtlimite_cheque_->setText(ui::formataNumero(st.field(3).asDouble(), kValor));
        // Kept as a flag because `taxaCliente` needs it again at every clearing and every new
        // interest calculation, without another query.
        isento_ = st.field(4).asString() == QLatin1String("2");
        return true;
    }

    // Monthly rate to start from: zero for an exempt customer, otherwise the rate in the current
    // company's record.
    double taxaCliente() const {
        return isento_ ? 0.0 : dm->qryempresa.fieldByName("TAXA_JUROS_MENSAL").asFloat();
    }

    void mostraCalculo() {
        edtdata_calculo_->setText(ui::formataData(data_pagamento));
        edttaxa_juros_->setText(ui::formataNumero(valor_juros_calculado, kValor));
    }

    // Back to the starting state: no filter, today's date and the customer's own rate, then a
    // reload. The filter must go before the reload, since the sums are taken over the rows the
    // dataset shows. The column order chosen by the user is kept.
    void limpa() {
        cdscontas_receber_.setFiltered(false);
        cdscontas_receber_.setFilter({});
        data_pagamento = relogio().date();
        valor_juros_calculado = taxaCliente();
        mostraCalculo();
        filtra_titulos();
    }

    void filtro() {
        // The filter window answers through this shared text, so it is emptied first; otherwise an
        // old text would be taken for a new answer.
        filtro_relatorio.clear();
        abre_tela_ou_avisa(QStringLiteral("frmmov_contas_receber_filtro"),
                           QStringLiteral("Filtro das Contas a Receber do Cliente"), this);
        titulo_tela_atual = windowTitle();
        // A blank answer does not remove a filter already in force, it only reloads under it.
        // Removing it is the work of `limpa`.
        if (!filtro_relatorio.trimmed().isEmpty()) {
            cdscontas_receber_.setFilter(filtro_relatorio.toStdString());
            cdscontas_receber_.setFiltered(true);
        }
        filtra_titulos();
    }

    void calculaJurosFuturo() {
        // Date and rate are put back to today and the customer's rate before the window opens, so
        // a second calculation starts from the normal values and not from the previous one.
        // Whatever the two variables hold on return is shown and used for the reload; a filter in
        // force stays.
        data_pagamento = relogio().date();
        valor_juros_calculado = taxaCliente();
        abre_tela_ou_avisa(QStringLiteral("frmmov_contas_receber_calculo_juros"),
                           QStringLiteral("Calcular Juros com Data Futura"), this);
        titulo_tela_atual = windowTitle();
        mostraCalculo();
        filtra_titulos();
    }

    // The pending titles again, marks dropped, with their interest to the calculation date.
    void filtra_titulos() {
        inicia_barra_progresso(0, QStringLiteral("Filtrando os Títulos do Cliente. Aguarde..."));
        db::ClientDataSet& ds = cdscontas_receber_;
        // The query parameters take effect on opening, so the dataset is closed before they change
        // and opened again afterwards.
        ds.close();
        dspcontas_receber_.param("E_EVENTO") = "Pendente";
        dspcontas_receber_.param("E_EMPRESA") = empresa_atual;
        dspcontas_receber_.param("E_CLIENTE") = cliente_selecionado;
        ds.open();
        // All records are brought in now, so the interest pass and the sums below do not work on a
        // partial list.
        ds.fetchAll();
        // The orders are added on the first load only; `indices_` keeps later reloads from adding
        // the same names again.
        if (!indices_) {
            for (const OrdemTitulosReceber& o : kOrdensTitulosReceber) {
                ds.addIndex(o.nome, o.campos, o.descendentes);
            }
            indices_ = true;
        }
        const int carencia = dm->qryempresa.fieldByName("DIAS_ATRAZO_TAXA_JUROS_MENSAL").asInteger();
        SomaTitulosReceber soma;
        {
            const auto fonte = ui::FonteDados::de(ds);
            // Silences the bound controls while the loop edits every row and moves the cursor. The
            // enclosing block ends that silence before the grid is reloaded further down, so the
            // block must not be stretched over that part.
            const ui::FonteDados::Silencio quieta(*fonte);
            for (ds.first(); !ds.eof(); ds.next()) {
                ds.edit();
                calcula_titulo_receber(ds, data_pagamento, valor_juros_calculado, carencia);
                ds.fieldByName("SELECIONA_REGISTRO").setValue(db::Value());
                ds.post();
            }
            // Takes the calculated interest into the base records, so that the changes pending
            // from here on are just the marks the user sets.
            ds.mergeChangeLog();
            soma = soma_titulos_receber(ds, data_pagamento);
        }
        edtsaldo_->setText(ui::formataNumero(soma.saldo, kValor));
        edtjuros_atual_->setText(ui::formataNumero(soma.juros, kValor));
        edtatraso_->setText(ui::formataNumero(soma.atraso, kValor));
        // These totals get only the customer's code and not the dataset, so they do not follow the
        // filter, while the balance, interest and overdue sums above do.
        const TotaisClienteReceber totais = totais_cliente_receber(cliente_selecionado);
        edttotal_titulos_->setText(ui::formataNumero(totais.total_titulos, kValor));
        edtvalor_pago_->setText(ui::formataNumero(totais.valor_pago, kValor));
        edtjuros_pago_->setText(ui::formataNumero(totais.juros_pago, kValor));
        edtdesconto_->setText(ui::formataNumero(totais.desconto, kValor));
        // The chosen order is applied again after the reload, then the cursor goes to the first
        // row of that order before the grid is redrawn and its heading coloured.
        ds.setIndexName(indice_);
        ds.first();
        modelo_->recarrega();
        pintaOrdem();
        finaliza_barra_progresso();
    }

    // Here the "Número" title orders nothing and "Vencto" always goes from the earliest date.
    static std::string ordemDoCampo(const std::string& campo) {
        // An empty name means that the column has no order, which `ordenaPelaColuna` takes as a
        // click to ignore.
        return campo == "NUMERO_DOCUMENTO" ? std::string() : ordem_coluna_titulos(campo, false);
    }

    void pintaOrdem() {
        // Stays at -1 when no column matches the current order. The loop does not stop at the
        // first match, so if two columns share an order the last one is coloured.
        int azul = -1;
        for (std::size_t i = 0; i < modelo_->colunas().size(); ++i) {
            if (ordemDoCampo(modelo_->colunas()[i].campo) == indice_) {
                azul = static_cast<int>(i);
            }
        }
        modelo_->pintaOrdem(azul);
    }

    void ordenaPelaColuna(int coluna) {
        const std::string ordem = ordemDoCampo(modelo_->colunas().at(static_cast<std::size_t>(coluna)).campo);
        db::ClientDataSet& ds = cdscontas_receber_;
        // A column without an order, or a closed dataset, leaves the current order and its
        // coloured heading as they are.
        if (ordem.empty() || !ds.active()) {
            return;
        }
        // Stored as well as applied, because `filtra_titulos` reads it to restore the order after
        // each reload.
        indice_ = ordem;
        ds.setIndexName(indice_);
        modelo_->recarrega();
        pintaOrdem();
        ui::FonteDados::avisaMudanca(ds);
    }

    QColor cor(int linha) const {
        // Tested before the due date, so a title without balance gets this colour even when it is
        // overdue.
        if (modelo_->valor(linha, "SALDO").asDouble() <= 0) {
            return QColor(Qt::darkMagenta);
        }
        const QDate venc = modelo_->valor(linha, "VENCIMENTO").asDate();
        // Compared with the calculation date and not with today. A title due on the 10th is plain
        // when calculated to the 10th and red when calculated to the 11th, so a future date can
        // turn more rows red.
        if (venc.isValid() && venc < data_pagamento) {
            return QColor(Qt::red);
        }
        // A default QColor is invalid, meaning that the row has no colour of its own.
        return {};
    }

    // Toggles the mark of the current row; menu and double click both come here. A second call on
    // the same title removes the mark.
    void selecionaTitulo() {
        db::ClientDataSet& ds = cdscontas_receber_;
        if (!ds.active() || ds.isEmpty()) {
            mostra_mensagem(QStringLiteral("Não Existem Títulos a serem Selecionados. Verifique..."));
            return;
        }
        // Only a title with a positive balance can be marked, so `seleciona` may collect the
        // marked rows without testing the balance again.
        if (!(ds.fieldByName("SALDO").asFloat() > 0)) {
            mostra_mensagem(QStringLiteral("Esse Título já se encontra Liquidado. Impossível Selecionar o Registro"));
            return;
        }
        const bool marcado = ds.fieldByName("SELECIONA_REGISTRO").asString() == QLatin1String("2");
        ds.edit();
        ds.fieldByName("SELECIONA_REGISTRO").setValue(marcado ? db::Value() : db::Value(QStringLiteral("2")));
        ds.post();
    }

    // Opens the source document of the current title, chosen by its DOCUMENTO code. The target
    // window gets its key through shared variables, so they must be set before it is opened.
    // Another code opens nothing and leaves those variables alone.
    void visualizaDocumento() {
        db::ClientDataSet& ds = cdscontas_receber_;
        if (!ds.active() || ds.isEmpty()) {
            return;
        }
        const QString doc = ds.fieldByName("DOCUMENTO").asString().trimmed();
        // Saved because `cliente_selecionado` is shared and the invoice branch puts it back after
        // its window closes. Every reload here queries by that variable, so a changed value would
        // list another customer's titles under this customer's name.
        const int cliente = cliente_selecionado;
        if (doc == QLatin1String("CF")) {
            documento_referencia = ds.fieldByName("CAIXA").asString();
            // For this document the series goes in as the year, converted to a number, whereas the
            // invoice branch passes it as text.
            ano_atual = ds.fieldByName("SERIE").asInteger();
            numero_documento = ds.fieldByName("NUMERO").asInteger();
            abre_tela_ou_avisa(QStringLiteral("frmmov_cupom_fiscal_consulta"), QStringLiteral("Consulta do Cupom Fiscal"),
                               this);
        } else if (doc == QLatin1String("NF")) {
            serie_documento = ds.fieldByName("SERIE").asString();
            numero_documento = ds.fieldByName("NUMERO").asInteger();
            texto_retorno.clear();
            modelo_documento_fiscal = QStringLiteral("NFe");
            abre_tela_ou_avisa(QStringLiteral("frmmov_nota_fiscal_venda"), QStringLiteral("Nota Fiscal de Venda"), this);
            cliente_selecionado = cliente;
        } else if (doc == QLatin1String("RT")) {
            numero_documento = ds.fieldByName("NUMERO").asInteger();
            abre_tela_ou_avisa(QStringLiteral("frmmov_receita"), QStringLiteral("Receitas"), this);
        } else {
            return;
        }
        restaura_tela(dm->Firebird, *this);
    }

    // Collects the marked rows and publishes the result. Confirming with nothing marked still
    // closes the window as accepted, but with `confirmado` false, a zero balance, an empty filter
    // and no keys, so callers should look at `confirmado` and not just at how the window closed.
    void seleciona() {
        db::ClientDataSet& ds = cdscontas_receber_;
        std::vector<ChaveTituloReceber> chaves;
        double saldo = 0;
        if (ds.active()) {
            for (ds.first(); !ds.eof(); ds.next()) {
                if (ds.fieldByName("SELECIONA_REGISTRO").asString() != QLatin1String("2")) {
                    continue;
                }
                // The values follow the field order of `ChaveTituloReceber`. Several neighbours
                // share a type, so swapping two of them would still compile and yield wrong keys.
                chaves.push_back({ds.fieldByName("EMPRESA").asInteger(), ds.fieldByName("CAIXA").asString(),
                                  ds.fieldByName("DOCUMENTO").asString(), ds.fieldByName("CLIENTE").asInteger(),
                                  ds.fieldByName("NUMERO").asInteger(), ds.fieldByName("SERIE").asString(),
                                  ds.fieldByName("PARCELA").asInteger()});
                // Adds the balance recalculated to the calculation date, not the plain SALDO used
                // to allow the mark: marked titles of 105.00 and 50.00 give 155.00.
                saldo += ds.fieldByName("SALDO_ATUAL").asFloat();
            }
            ds.first();
        }
        // The filter text and `confirmado` are both derived from `chaves`, so they must be set
        // before the list is moved away below.
        filtro_relatorio = monta_filtro_titulos_selecionados(chaves);
        valor_saldo = saldo;
        confirmado = !chaves.empty();
        titulos_selecionados = std::move(chaves);
        accept();
    }

    // Declared before the dataset, which holds a pointer to it. Members are destroyed in reverse
    // order, so the provider outlives the dataset.
    db::Provider dspcontas_receber_;
    db::ClientDataSet cdscontas_receber_;
    QTableView* grade_ = nullptr;
    ModeloOrdemAzul* modelo_;
    QMenu* menu_;
    QLineEdit *edtnome_cliente_, *edtlimite_crediario_, *edtlimite_cheque_;
    QLineEdit *edtatraso_, *edtsaldo_, *edtjuros_atual_, *edttaxa_juros_, *edtdata_calculo_, *edttotal_titulos_;
    QLineEdit *edtjuros_pago_, *edtdesconto_, *edtvalor_pago_;
    bool isento_ = false;
    bool indices_ = false;
    // Name of the order in use, by due date at first. It is never empty, since `ordenaPelaColuna`
    // rejects empty names; that keeps `pintaOrdem` from matching the columns that have no order.
    std::string indice_ = "IDXVENCIMENTO";
};

}  // namespace

// Registers this window together with the ones that go with it, so a single call makes available
// the filter and interest windows it opens by name.
void registra_telas_titulos_cliente() {
    registerScreen(QStringLiteral("frmmov_contas_receber_seleciona_titulo"), QStringLiteral("Contas a Receber"),
                   [](QWidget* pai) { return std::make_unique<Tfrmmov_contas_receber_seleciona_titulo>(pai); });
    registra_filtro_contas_receber();
    registra_calculo_juros_contas_receber();
    registra_vencimentos_contas_receber();
}

}  // namespace zx
