/*
 * Bills maintenance contracts in runs: one header record and, under its number, one receivable
 * title for each customer due. Filtrar builds the titles in memory from the customers' records,
 * Gravar writes header and titles together through RegistroContrato, and the end of the save leads
 * on to printing and e-mail. A stored run can't be altered, only deleted, after its paid titles
 * have passed the cheque screen. Screens opened from here get their keys through shared globals,
 * which are therefore filled just before each opening.
 */
#include "finance/receivables/umov_contrato_manutencao.h"

#include "app/registro_telas.h"
#include "app/udm.h"
#include "common/arredondamento.h"
#include "common/historico.h"
#include "common/mensagens.h"
#include "common/origem_dados.h"
#include "common/privilegios.h"
#include "common/relogio.h"
#include "common/rotinas_texto.h"
#include "common/salvamento.h"
#include "common/ubarra_progresso.h"
#include "common/uglobal.h"
#include "finance/receivables/rotinas_receber.h"
#include "finance/receivables/umov_contas_receber_impressao_boleto_bancario.h"
#include "finance/receivables/umov_contas_receber_seleciona_titulo.h"
#include "forms/codigos_cabecalho.h"
#include "forms/membro_plano_contas.h"
#include "forms/relatorio.h"
#include "printing/lista_impressa.h"
#include "platform/db/provider.h"
#include "platform/db/statement.h"
#include "platform/ui/abort.h"
#include "platform/ui/modelo_grade.h"

#include <QCheckBox>
#include <QDate>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QShowEvent>
#include <QTableView>
#include <QVBoxLayout>
#include <QVariant>

#include <vector>

namespace zx::receber {
namespace contrato_manutencao {

const QString kTelaContrato = QStringLiteral("frmmov_contrato_manutencao");
const QString kTituloContrato = QStringLiteral("Lançamento dos Contratos de Manutenção");
const QString kItemContrato = QStringLiteral("Lançamento do Contrato de Manutenção");
// Serves as both CAIXA and DOCUMENTO of a run's titles. kSqlPagamentos and the query in
// gateCheques spell it out as text, along with series '1', so a change here has to be made there
// too.
const QString kCM = QStringLiteral("CM");
const QString kReferencia = QStringLiteral("CONTRATO DE MANUTENCAO");
const QString kReferencia13 = QStringLiteral("13º SALARIO CONTRATO DE MANUTENCAO");
const QString kNaoInformado =
    QStringLiteral("Lançamento do Contrato de Manutenção não Informado ou Inexistente. Verifique...");

// The joins are LEFT joins so that a run still opens when one of its codes has no matching record;
// the description is then null.
const char* const kSqlContrato = R"sql(SELECT C.*, CAST(V.NOME AS VARCHAR(80)) AS NOME_VENDEDOR,
       CAST(I.DESCRICAO AS VARCHAR(50)) AS DESCRICAO_INSTRUCAO_COBRANCA,
       CAST(CC.DESCRICAO AS VARCHAR(50)) AS DESCRICAO_CENTRO_CUSTO,
       CAST(PC.DESCRICAO AS VARCHAR(50)) AS DESCRICAO_PLANO_CONTAS
  FROM MOV_CONTRATO_MANUTENCAO C
  LEFT JOIN CAD_PESSOA V ON V.CADASTRO = C.VENDEDOR
  LEFT JOIN CAD_INSTRUCAO_COBRANCA I ON I.EMPRESA = C.EMPRESA AND I.CADASTRO = C.INSTRUCAO_COBRANCA
  LEFT JOIN CAD_CENTRO_CUSTO CC ON CC.EMPRESA = C.EMPRESA AND CC.CADASTRO = C.CENTRO_CUSTO
  LEFT JOIN CAD_PLANO_CONTAS PC ON PC.EMPRESA = C.EMPRESA AND PC.CADASTRO = C.PLANO_CONTAS
 WHERE C.EMPRESA = :EMPRESA AND C.NUMERO = :NUMERO)sql";

// The run's titles with what the grid and the customer list show of each customer.
const char* const kSqlTitulos = R"sql(SELECT R.*, CAST(P.NOME AS VARCHAR(80)) AS NOME_CLIENTE,
       P.CNPJ_CPF, P.IE_RG, P.ENDERECO, P.NUMERO_ENDERECO, P.BAIRRO, P.CEP,
       CAST(CI.NOME || ' - ' || CI.ESTADO AS VARCHAR(60)) AS NOME_CIDADE
  FROM MOV_CONTAS_RECEBER R
  LEFT JOIN CAD_PESSOA P ON P.CADASTRO = R.CLIENTE
  LEFT JOIN CAD_CIDADE CI ON CI.CADASTRO = P.CIDADE
 WHERE R.EMPRESA = :EMPRESA AND R.CAIXA = :CAIXA AND R.DOCUMENTO = :DOCUMENTO AND R.NUMERO = :NUMERO
   AND R.SERIE = :SERIE
 ORDER BY P.NOME, R.CLIENTE)sql";

// The month name becomes a number so that btnfiltrarClick can compare it with the issue month; a
// null or unlisted name counts as 12. The text must end inside the WHERE clause, because the
// caller appends a further AND and the ORDER BY.
const char* const kSqlClientes = R"sql(SELECT CL.CADASTRO, CL.NOME, CL.CNPJ_CPF, CL.IE_RG, CL.ENDERECO,
       CL.NUMERO_ENDERECO, CL.BAIRRO, CL.CEP, CI.NOME || ' - ' || CI.ESTADO AS NOME_CIDADE,
       CL.CLI_DIA_CONTRATO_MANUTENCAO, CL.CLI_VALOR_CONTRATO_MANUTENCAO, CL.REAJUSTE_CONTRATO_MANUTENCAO,
       CL.CLI_ANO_INICIAL_MENSALIDADE,
       CASE CL.CLI_MES_INICIAL_MENSALIDADE
         WHEN 'Janeiro' THEN 1 WHEN 'Fevereiro' THEN 2 WHEN 'Março' THEN 3 WHEN 'Abril' THEN 4
         WHEN 'Maio' THEN 5 WHEN 'Junho' THEN 6 WHEN 'Julho' THEN 7 WHEN 'Agosto' THEN 8
         WHEN 'Setembro' THEN 9 WHEN 'Outubro' THEN 10 WHEN 'Novembro' THEN 11 ELSE 12 END AS MES_INICIAL
  FROM CAD_PESSOA CL
  LEFT JOIN CAD_CIDADE CI ON CI.CADASTRO = CL.CIDADE
 WHERE CL.CLI_CONTRATO_MANUTENCAO = '2' AND CL.CLI_ANO_INICIAL_MENSALIDADE <= :ANO)sql";

// Inside the save, once per inserted title: the customer's monthly value follows the title.
const char* const kSqlReajuste = R"sql(UPDATE CAD_PESSOA SET CLI_VALOR_CONTRATO_MANUTENCAO = :VALOR
 WHERE CADASTRO = :CADASTRO AND CLI_VALOR_CONTRATO_MANUTENCAO <> :VALOR AND REAJUSTE_CONTRATO_MANUTENCAO = '2')sql";

// The run's payment rows go first, so that their triggers take back the statement lines and
// the cheques' history before the titles themselves go.
const char* const kSqlPagamentos = R"sql(DELETE FROM MOV_IT_CONTAS_RECEBER
 WHERE EMPRESA = :EMPRESA AND CAIXA = 'CM' AND DOCUMENTO = 'CM' AND NUMERO = :NUMERO AND SERIE = '1')sql";

// Null reads as an empty string, so a test such as == "2" is simply false for a field never
// filled.
QString texto_campo(db::ClientDataSet& ds, const char* nome) {
    const db::Field& f = ds.fieldByName(nome);
    return f.isNull() ? QString() : f.asString();
}

// The leading zero makes an empty text read as 0, and "12" becomes "012", still 12. Text with
// letters, such as "12a", also gives 0.
int codigo_digitado(const QString& texto) {
    return (QStringLiteral("0") + texto.trimmed()).toInt();
}

// An absent or null column gives an invalid QVariant. Callers rely on that: toInt() then yields 0,
// and isValid() tells a missing setting from a stored zero.
QVariant empresa_campo(const char* nome) {
    if (auto* f = dm->qryempresa.findField(nome); f && !f->isNull()) {
        return f->asString();
    }
    return {};
}

// The grid shows the mark as a check.
class ModeloTitulosContrato : public ui::ModeloGrade {
public:
    using ui::ModeloGrade::ModeloGrade;
    // Only the display text of the mark column is replaced: "2" shows the check and other values
    // show nothing. Other roles and columns keep the base behaviour.
    QVariant data(const QModelIndex& indice, int papel) const override {
        if (indice.isValid() && papel == Qt::DisplayRole &&
            colunas().at(static_cast<std::size_t>(indice.column())).campo == "SELECIONA_REGISTRO") {
            return valor(indice.row(), "SELECIONA_REGISTRO").asString() == QLatin1String("2") ? QStringLiteral("✔")
                                                                                            : QString();
        }
        return ui::ModeloGrade::data(indice, papel);
    }
};

}  // namespace contrato_manutencao

using namespace contrato_manutencao;

// The run's record: its header through the family and its titles, written in the same save
// with the run's number, their audit rows and the customers' readjusted monthly values.
class RegistroContrato : public forms::RegistroMovimento {
public:
    // Hooks into both providers. The header's hook runs first and leaves the run's number and
    // percentage in numero_ and reajuste_; the titles' hook then reads them, so the header must be
    // applied before the titles.
    RegistroContrato(db::Connection& banco, forms::DeclaracaoMovimento d)
        : forms::RegistroMovimento(banco, std::move(d)), provTitulos_(banco, "MOV_CONTAS_RECEBER") {
        provTitulos_.setSql(kSqlTitulos);
        titulos_.setProvider(&provTitulos_);
        registra_tratamento_erro(titulos_);
        db::Provider& p = provedorCabecalho();
        // The hook already installed is kept in `antes` and called from the new one. Replacing it
        // without that call would lose the numbering that numero_ is read from.
        p.beforeUpdateRecord = [this, antes = p.beforeUpdateRecord](db::Provider& prov, db::DeltaRecord& delta,
                                                                   db::UpdateKind tipo, bool& aplicado) {
            if (tipo == db::UpdateKind::Delete) {
                // A deleted row has its number among the old values, hence oldValue here and
                // newValue below.
                estornaPagamentos(delta.oldValue("NUMERO").asInteger());
            }
            // The family numbers a new run first; its titles take that number.
            if (antes) {
                antes(prov, delta, tipo, aplicado);
            }
            if (tipo != db::UpdateKind::Delete) {
                numero_ = delta.newValue("NUMERO").asInteger();
                const db::Value& r = delta.newValue("PERCENTUAL_REAJUSTE");
                reajuste_ = r.isNull() ? 0.0 : r.asDouble();
            }
        };
        provTitulos_.beforeUpdateRecord = [this](db::Provider&, db::DeltaRecord& delta, db::UpdateKind tipo, bool&) {
            // Titles already stored keep their number and have no part in the readjustment.
            if (tipo != db::UpdateKind::Insert) {
                return;
            }
            // The titles were filled in before the save, when a new run's final number wasn't
            // known yet, so both number columns are overwritten here.
            delta.setNewValue("NUMERO", numero_);
            delta.setNewValue("NUMERO_DOCUMENTO", numero_);
            // The audit text is built after the number is set, so that the history shows the
            // number actually stored.
            monta_historico_alteracoes(delta);
            grava_historico_sistema(QStringLiteral("MOV_CONTAS_RECEBER"), static_cast<int>(tipo));
            // With 10% a monthly value of 100.00 gives a title of 110.00, and the customer's own
            // value becomes 110.00 too, the base of the next run. The statement itself leaves out
            // customers not marked for readjustment and those whose value is already equal.
            if (reajuste_ > 0) {
                db::Statement st(dm->Firebird, kSqlReajuste, &dm->Firebird.defaultTransaction());
                st.param("VALOR") = delta.newValue("VALOR");
                st.param("CADASTRO") = delta.newValue("CLIENTE");
                st.execute();
                st.close();
            }
        };
    }
    using forms::RegistroMovimento::grava;
    // Hands the titles to the base overload that takes further datasets. The using line keeps the
    // base overloads visible next to this override, which would otherwise hide them.
    bool grava() override { return forms::RegistroMovimento::grava({&titulos_}); }
    db::ClientDataSet& titulos() { return titulos_; }
    db::Provider& provedorTitulos() { return provTitulos_; }

private:
    // Works in the default transaction, like the readjustment above, and must run before the
    // header's deletion is applied.
    void estornaPagamentos(int numero) {
        db::Statement st(dm->Firebird, kSqlPagamentos, &dm->Firebird.defaultTransaction());
        st.param("EMPRESA") = empresa_atual;
        st.param("NUMERO") = numero;
        st.execute();
        st.close();
    }

    db::Provider provTitulos_;
    db::ClientDataSet titulos_;
    // Number and percentage of the header row last applied; they have a meaning only while a save
    // is running.
    int numero_ = 0;
    double reajuste_ = 0;
};

// Plain pointers that own nothing: the record belongs to the base window, and the grid and buttons
// are freed by Qt with their parents.
struct Tfrmmov_contrato_manutencao::Dados {
    RegistroContrato* registro = nullptr;
    QTableView* grade = nullptr;
    ModeloTitulosContrato* modelo = nullptr;
    QCheckBox* cb13 = nullptr;
    QPushButton* btnfiltrar = nullptr;
    QPushButton* btnexcluir = nullptr;
    QPushButton* btnimprimir = nullptr;
    QPushButton* btnemail = nullptr;
    forms::CodigosCabecalho* codigos = nullptr;
};

namespace contrato_manutencao {

// Built on the first call and then shared by each window that asks, so the entries must not hold
// on to a particular window.
const std::vector<forms::MembroCodigo>& referencias_contrato() {
    static const std::vector<forms::MembroCodigo> lista = [] {
        std::vector<forms::MembroCodigo> l;
        l.push_back(forms::membro_vendedor());
        // The plan of accounts is narrowed by teste_plano_receita; the lambda only drops the two
        // arguments that test doesn't take.
        l.push_back(forms::membro_plano_contas(
            [](const forms::LinhaCodigo& r, bool, db::ClientDataSet&) { return forms::teste_plano_receita(r); }));
        l.push_back(forms::membro_centro_custo());
        l.push_back(forms::membro_instrucao_cobranca());
        return l;
    }();
    return lista;
}

}  // namespace contrato_manutencao

// Called twice while the base class is still being built, once for the window and once for its
// record, so it can't use any state of the window and must give the same result each time.
forms::DeclaracaoJanelaMovimento Tfrmmov_contrato_manutencao::declara() {
    forms::DeclaracaoJanelaMovimento d;
    d.registro.tela = kTelaContrato;
    d.registro.tabela = "MOV_CONTRATO_MANUTENCAO";
    d.registro.sql_cabecalho = kSqlContrato;
    d.registro.numero_gerador = true;
    d.titulo = kTituloContrato;
    const ui::FormatoCampo data{{}, {}, QStringLiteral("##/##/####")};
    const ui::FormatoCampo valor{QStringLiteral(",0.00"), QStringLiteral("0.00"), {}};
    // Control names are looked up as text in montaTela and valida, and column names in
    // btnfiltrarClick and valida. Renaming one here means renaming it there, since the compiler
    // won't notice a mismatch.
    d.cabecalho = {
        ui::edit("edtvendedor", QStringLiteral("Vendedor"), "VENDEDOR", 70),
        ui::edit("edtnome_vendedor", QStringLiteral("Nome do Vendedor"), "NOME_VENDEDOR", 300),
        ui::edit("edtemissao", QStringLiteral("Data Emissão"), "EMISSAO", 90).comFormato(data),
        ui::edit("edtpercentual_reajuste", QStringLiteral("% Reajuste"), "PERCENTUAL_REAJUSTE", 80).comFormato(valor),
        ui::edit("edtinstrucao_cobranca", QStringLiteral("Inst. Cobrança"), "INSTRUCAO_COBRANCA", 70),
        ui::edit("edtdescricao_instrucao_cobranca", QStringLiteral("Descrição da Instrução de Cobrança"),
                 "DESCRICAO_INSTRUCAO_COBRANCA", 300),
        ui::edit("edtcentro_custo", QStringLiteral("Centro Custo"), "CENTRO_CUSTO", 70),
        ui::edit("edtdescricao_centro_custo", QStringLiteral("Descrição do Centro de Custo"), "DESCRICAO_CENTRO_CUSTO",
                 300),
        ui::edit("edtplano_contas", QStringLiteral("Plano Contas"), "PLANO_CONTAS", 110)
            .comFormato({{}, {}, QStringLiteral("##.##.##.##.###")}),
        ui::edit("edtdescricao_plano_contas", QStringLiteral("Descrição do Plano de Contas"), "DESCRICAO_PLANO_CONTAS",
                 300),
        ui::edit("edtobservacao", QStringLiteral("Observação"), "OBSERVACAO", 400).maiusculas().maximo(80),
        ui::check("cbgerar_13_salario_manutencao", QStringLiteral("Gerar 13º Salário do Contrato"),
                  "GERAR_13_SALARIO_MANUTENCAO"),
        ui::edit("edtvalor", QStringLiteral("Valor"), "VALOR", 100).comFormato(valor),
    };
    d.item = kItemContrato;
    d.pergunta_inclusao = QStringLiteral(
        "O Sistema Detectou que o Contrato de Manutenção não foi Salvo.\r\r"
        "Desejas Realmente Sair da Tela e Desfazer a Inclusão ?");
    d.pergunta_alteracao = QStringLiteral(
        "O Sistema Detectou que os Dados do Contrato de Manutenção foram Alterados.\r\r"
        "Desejas Realmente Sair da Tela e Desfazer as Alterações ?");
    return d;
}

Tfrmmov_contrato_manutencao::Tfrmmov_contrato_manutencao(QWidget* pai)
    : forms::JanelaMovimento(declara(), std::make_unique<RegistroContrato>(dm->Firebird, declara().registro), pai),
      d_(std::make_unique<Dados>()) {
    // The base keeps the record under its general type; the cast gets back the RegistroContrato
    // passed just above. It has to come before montaTela, which already asks for the titles.
    d_->registro = dynamic_cast<RegistroContrato*>(&registro());
    montaTela();
}

Tfrmmov_contrato_manutencao::~Tfrmmov_contrato_manutencao() = default;

db::ClientDataSet& Tfrmmov_contrato_manutencao::titulos() {
    return d_->registro->titulos();
}

bool Tfrmmov_contrato_manutencao::gravado() const {
    return d_->registro->estado() == forms::RegistroJanelaMovimento::Estado::Gravado;
}

void Tfrmmov_contrato_manutencao::montaTela() {
    // These fields are filled by the program: the descriptions follow their codes, and VALOR is
    // the total worked out by btnfiltrarClick. Taking away the focus lets the Tab key pass over
    // them.
    for (const char* nome : {"edtnome_vendedor", "edtdescricao_instrucao_cobranca", "edtdescricao_centro_custo",
                             "edtdescricao_plano_contas", "edtvalor"}) {
        if (auto* l = ligacao(QString::fromLatin1(nome))) {
            l->defineSomenteLeitura(true);
        }
        if (QWidget* w = campo(QString::fromLatin1(nome))) {
            w->setFocusPolicy(Qt::NoFocus);
        }
    }
    d_->grade = new QTableView(this);
    d_->grade->setObjectName(QStringLiteral("dbtitulos"));
    d_->grade->setSelectionBehavior(QAbstractItemView::SelectRows);
    d_->grade->setEditTriggers(QAbstractItemView::NoEditTriggers);
    d_->grade->setContextMenuPolicy(Qt::CustomContextMenu);
    d_->modelo = new ModeloTitulosContrato(titulos(), d_->grade);
    d_->grade->setModel(d_->modelo);
    // Inserted before the last item of the layout, with stretch 1 so that the grid takes up the
    // spare height.
    layoutJanela()->insertWidget(layoutJanela()->count() - 1, d_->grade, 1);
    connect(d_->grade, &QTableView::doubleClicked, this, [this](const QModelIndex& i) {
        executa([this, i] {
            // selecionaTitulo works on the dataset's current record, not on an index, so the
            // dataset has to move to the clicked row first.
            d_->modelo->vaiPara(i.row());
            selecionaTitulo();
        });
    });
    connect(d_->grade, &QWidget::customContextMenuRequested, this, [this](const QPoint& p) {
        QMenu menu(this);
        QAction* a = menu.addAction(QStringLiteral("&1 - Selecionar o Título"));
        // The row is looked up before the menu opens, while the position still refers to the
        // click. A click below the last row gives an invalid index, and the choice then applies to
        // the current record.
        const QModelIndex i = d_->grade->indexAt(p);
        if (menu.exec(d_->grade->viewport()->mapToGlobal(p)) == a) {
            executa([this, i] {
                if (i.isValid()) {
                    d_->modelo->vaiPara(i.row());
                }
                selecionaTitulo();
            });
        }
    });

    d_->btnfiltrar = botao("btnfiltrar", QStringLiteral("Filtrar"));
    d_->btnexcluir = botao("btnexcluir", QStringLiteral("Excluir"));
    d_->btnimprimir = botao("btnimprimir", QStringLiteral("Imprimir"));
    d_->btnemail = botao("btnemail", QStringLiteral("E-mail"));
    // Positions count the buttons already inserted, so the order of these four calls matters: the
    // first one shifts the family's buttons by one place.
    layoutBotoes()->insertWidget(0, d_->btnfiltrar);
    layoutBotoes()->insertWidget(3, d_->btnexcluir);
    layoutBotoes()->insertWidget(4, d_->btnimprimir);
    layoutBotoes()->insertWidget(5, d_->btnemail);
    // The clicks run through executa because checks such as valida leave by throwing Abort, and an
    // exception must not travel into Qt's event loop.
    connect(d_->btnfiltrar, &QPushButton::clicked, this, [this] { executa([this] { btnfiltrarClick(); }); });
    connect(d_->btnexcluir, &QPushButton::clicked, this, [this] { executa([this] { btnexcluirClick(); }); });
    connect(d_->btnimprimir, &QPushButton::clicked, this, [this] { executa([this] { btnimprimirClick(); }); });
    connect(d_->btnemail, &QPushButton::clicked, this, [this] { executa([this] { btnemailClick(); }); });

    defineTecla(Qt::Key_F6, [this] { marcaTodos(true); });
    // The window sees F7 first: in the number field it still goes to the previous run after.
    defineTecla(Qt::Key_F7, [this] {
        // Read before marcaTodos, which moves the focus to the grid whether the user confirms or
        // not.
        const bool noNumero = focusWidget() == campo(QStringLiteral("edtnumero"));
        marcaTodos(false);
        if (noNumero) {
            focaCampo(QStringLiteral("edtnumero"));
            btnAnteriorClick();
        }
    });
    liga_teclas_consulta_movimento(*this);

    // Codes can be looked up only while the run is being edited and the user may save.
    d_->codigos = new forms::CodigosCabecalho(
        this, cabecalho(), [this] { return emEdicao() && permite_gravar_tela; }, kTelaContrato);
    d_->codigos->instala(referencias_contrato());

    // Ties the titles to the header: whenever the header is opened its titles are read too, and an
    // empty header gives number 0, which stands for no run.
    cabecalho().afterOpen = [this, antes = cabecalho().afterOpen](db::ClientDataSet& ds) {
        if (antes) {
            antes(ds);
        }
        abreTitulos(ds.isEmpty() ? 0 : ds.fieldByName("NUMERO").asInteger());
    };
    // The screen name is read when an audit row is written, not now, so it follows a change of
    // tela_sistema_atual.
    audita_sob_tela(d_->registro->provedorTitulos(), [] { return tela_sistema_atual; });
    // Opens the titles with no run chosen, so the dataset is active and has its fields before the
    // first run is typed or filtered.
    abreTitulos(0);
}

// Loads the titles of one run, dropping first the rows that Filtrar created and nobody saved;
// otherwise they would still be pending when another run is shown.
void Tfrmmov_contrato_manutencao::abreTitulos(int numero) {
    db::ClientDataSet& t = titulos();
    forms::descarta_pendentes(t);
    t.close();
    db::Provider& p = d_->registro->provedorTitulos();
    p.param("EMPRESA") = empresa_atual;
    p.param("CAIXA") = kCM;
    p.param("DOCUMENTO") = kCM;
    p.param("NUMERO") = numero;
    p.param("SERIE") = QStringLiteral("1");
    t.open();
    // A mark for printing is the screen's, never stored.
    db::Field& marca = t.fieldByName("SELECIONA_REGISTRO");
    // Done again after each open, as the flags are set on the fields of the dataset just opened.
    marca.setProviderFlags(marca.providerFlags() & ~(db::pfInUpdate | db::pfInWhere));
    d_->modelo->defineColunas({{"DOCUMENTO", QStringLiteral("Doc")},
                               {"NUMERO", QStringLiteral("Número")},
                               {"PARCELA", QStringLiteral("Parc")},
                               {"EMISSAO", QStringLiteral("Emissão")},
                               {"VENCIMENTO", QStringLiteral("Vencto")},
                               {"VALOR", QStringLiteral("Valor"), QStringLiteral(",0.00")},
                               {"CLIENTE", QStringLiteral("Cliente")},
                               {"NOME_CLIENTE", QStringLiteral("Nome do Cliente")},
                               {"SALDO", QStringLiteral("Saldo"), QStringLiteral(",0.00")},
                               {"SELECIONA_REGISTRO", QString(QLatin1Char(' '))}});
}

void Tfrmmov_contrato_manutencao::showEvent(QShowEvent* e) {
    forms::JanelaMovimento::showEvent(e);
    // Set after the base has handled the event, so the delete right has the last word on this
    // button.
    d_->btnexcluir->setEnabled(permite_excluir_tela);
}

// Starting values of a new run. In these flags "2" means on, so "1" leaves the 13th-salary option
// off until the user checks it.
void Tfrmmov_contrato_manutencao::novoRegistro() {
    db::ClientDataSet& c = cabecalho();
    c.fieldByName("VALOR").setValue(0.0);
    c.fieldByName("GERAR_13_SALARIO_MANUTENCAO").setValue(QStringLiteral("1"));
    c.fieldByName("PERCENTUAL_REAJUSTE").setValue(0.0);
}

void Tfrmmov_contrato_manutencao::antesLimpar() {
    abreTitulos(0);
}

// Stops at the first field that fails: the message is shown, the focus goes to that field and
// Abort ends the operation. Returning normally means that all the required fields are filled.
void Tfrmmov_contrato_manutencao::valida() {
    db::ClientDataSet& c = cabecalho();
    const auto para = [this](const char* controle) {
        focaCampo(QString::fromLatin1(controle));
        throw Abort();
    };
    // Turns a null or a code below 1 into an empty text, so a typed 0 is reported as not informed,
    // just like a blank field.
    const auto codigo = [&c](const char* coluna) {
        const db::Field& f = c.fieldByName(coluna);
        return f.isNull() || f.asInteger() < 1 ? QString() : f.asString();
    };
    if (verifica_campo_nao_informado(codigo("VENDEDOR"), QStringLiteral("Vendedor"))) {
        para("edtvendedor");
    }
    // A null date becomes an invalid QDate, so the single test below covers both a blank and a
    // wrong date.
    const QDate emissao = c.fieldByName("EMISSAO").isNull() ? QDate() : c.fieldByName("EMISSAO").asDate();
    if (!emissao.isValid()) {
        mostra_mensagem(QStringLiteral("Data da Emissão não Informado ou Inválido. Verifique..."));
        para("edtemissao");
    }
    if (verifica_campo_nao_informado(codigo("INSTRUCAO_COBRANCA"), QStringLiteral("Instrução de Cobrança"))) {
        para("edtinstrucao_cobranca");
    }
    if (verifica_campo_nao_informado(codigo("CENTRO_CUSTO"), QStringLiteral("Centro de Custo"))) {
        para("edtcentro_custo");
    }
    if (verifica_campo_nao_informado(texto_campo(c, "PLANO_CONTAS").trimmed(), QStringLiteral("Plano de Contas"))) {
        para("edtplano_contas");
    }
}

// Refuses without looking at the run and never returns normally: once stored, a run can be
// corrected only by deleting it and launching it again.
void Tfrmmov_contrato_manutencao::podeAlterar() {
    mostra_mensagem(QStringLiteral(
        "O Contrato de Manutenção já foi Fechado. Impossível Alterar o Registro. Verifique..."));
    focaCampo(QStringLiteral("edtvendedor"));
    throw Abort();
}

// Builds one title in memory for each customer due and puts their sum in the header. Nothing
// reaches the database until Gravar is pressed with the titles in place.
void Tfrmmov_contrato_manutencao::btnfiltrarClick() {
    if (!emEdicao() || !permite_gravar_tela) {
        return;
    }
    // Gravar's checks and the run's row posted; nothing stored, since Gravar has no focus.
    btngravarClick();
    db::ClientDataSet& c = cabecalho();
    db::ClientDataSet& t = titulos();
    // Drops the titles of an earlier Filtrar, so pressing the button twice doesn't bill the
    // customers twice.
    forms::descarta_pendentes(t);
    inicia_barra_progresso(0, QStringLiteral("Filtrando os Dados. Aguarde..."));
    // Declared right after the bar starts, so its destructor runs on each way out of the method,
    // an exception from the query included.
    const FimBarraProgresso fecha;
    const QDate emissao = c.fieldByName("EMISSAO").asDate();
    const bool decimo = texto_campo(c, "GERAR_13_SALARIO_MANUTENCAO") == QLatin1String("2");
    const double reajuste =
        c.fieldByName("PERCENTUAL_REAJUSTE").isNull() ? 0.0 : c.fieldByName("PERCENTUAL_REAJUSTE").asFloat();
    const int numero = c.fieldByName("NUMERO").asInteger();
    const int dia13 = empresa_campo("DIA_VENCIMENTO_13_MANUTENCAO").toInt();
    const QVariant situacao = empresa_campo("SITUACAO_TITULO");
    std::string sql = kSqlClientes;
    // A 13th-salary run takes only the customers marked for it, on top of the conditions that hold
    // for an ordinary run.
    if (decimo) {
        sql += " AND CL.CLI_13_SALARIO_MANUTENCAO = '2'";
    }
    sql += " ORDER BY CL.NOME";
    db::Statement st(dm->Firebird, sql);
    st.param("ANO") = emissao.year();
    st.execute();
    double total = 0;
    while (st.next()) {
        const auto v = [&st](const char* nome) { return st.fieldByName(nome); };
        const int ano = v("CLI_ANO_INICIAL_MENSALIDADE").asInteger();
        const int mes = v("MES_INICIAL").asInteger();
        // For a customer starting in June of the issue year, a run issued in April skips them and
        // one issued in June bills them. Customers from earlier years pass whatever their month,
        // and later years were already left out by the query.
        if (ano == emissao.year() && mes > emissao.month()) {
            continue;  // billed from a later month of this year
        }
        double valor = v("CLI_VALOR_CONTRATO_MANUTENCAO").isNull() ? 0.0 : v("CLI_VALOR_CONTRATO_MANUTENCAO").asDouble();
        if (reajuste > 0 && v("REAJUSTE_CONTRATO_MANUTENCAO").asString() == QLatin1String("2")) {
            // Both the run's percentage and the customer's own mark are needed: 200.00 at 5%
            // becomes 200 * 1.05 = 210.00. Without the mark the value stays at 200.00.
            valor = valor * (reajuste / 100 + 1);
        }
        // Rounded before it is stored and summed, so the header's total equals the sum of the
        // titles shown.
        valor = arredonda_valor(valor);
        // A 13th-salary run uses one due day for all customers, set in the company record;
        // otherwise each customer has their own day, with 0 when none is filled in.
        const int dia = decimo ? dia13 : (v("CLI_DIA_CONTRATO_MANUTENCAO").isNull() ? 0 : v("CLI_DIA_CONTRATO_MANUTENCAO").asInteger());
        t.append();
        const auto poe = [&t](const char* nome, const db::Value& x) { t.fieldByName(nome).setValue(x); };
        poe("EMPRESA", empresa_atual);
        poe("CAIXA", kCM);
        poe("DOCUMENTO", kCM);
        poe("CLIENTE", v("CADASTRO").asInteger());
        // Rows made here don't come from the query with the joins, so the customer's data is
        // copied by hand; the grid and the customer list would show blanks without it.
        for (const char* nome : {"CNPJ_CPF", "IE_RG", "ENDERECO", "NUMERO_ENDERECO", "BAIRRO", "CEP", "NOME_CIDADE"}) {
            poe(nome, v(nome));
        }
        poe("NOME_CLIENTE", v("NOME"));
        poe("NUMERO", numero);
        poe("NUMERO_DOCUMENTO", numero);
        poe("SERIE", QStringLiteral("1"));
        // Each customer gets a single title in a run, so the instalment is fixed and CLIENTE is
        // what tells the run's titles apart.
        poe("PARCELA", 1);
        poe("EMISSAO", emissao);
        poe("VENCIMENTO", calcula_proxima_data_dia(dia));
        poe("VALOR", valor);
        // Taken from the header posted by btngravarClick above, so what was typed last is what the
        // titles receive.
        for (const char* nome : {"PLANO_CONTAS", "CENTRO_CUSTO", "INSTRUCAO_COBRANCA", "VENDEDOR", "OBSERVACAO"}) {
            poe(nome, c.fieldByName(nome).value());
        }
        poe("REFERENCIA", decimo ? kReferencia13 : kReferencia);
        // The balance starts equal to the value, as nothing has been paid; entregaImpressao later
        // charges only titles whose balance is above zero.
        poe("SALDO", valor);
        poe("SALDO_LIQUIDO", valor);
        poe("ENTRADA", QStringLiteral("1"));
        poe("A_VISTA", QStringLiteral("1"));
        // Stays null when the company has no default situation, instead of storing a zero.
        poe("SITUACAO_TITULO", situacao.isValid() ? db::Value(situacao.toInt()) : db::Value());
        // New titles start marked, so all of them are charged unless the user takes the mark off.
        poe("SELECIONA_REGISTRO", QStringLiteral("2"));
        t.post();
        total += valor;
    }
    st.close();
    t.first();
    // The header was posted at the start, so it has to go back to edit state before VALOR can be
    // set. With no customer found the total written is 0.
    if (c.state() == db::ClientDataSet::State::Browse) {
        c.edit();
    }
    c.fieldByName("VALOR").setValue(arredonda_valor(total));
    c.post();
}

// The e-mail question is asked even if the user turned down the printing.
void Tfrmmov_contrato_manutencao::aposGravar() {
    btnimprimirClick();
    if (mostra_confirmacao(QStringLiteral("Desejas Enviar E-mail da Cobrança dos Contratos de Manutenção ?"))) {
        btnemailClick();
    }
}

// Gate shared by printing and e-mail: false means that a message was shown and the window cleared,
// so the caller must just return.
bool Tfrmmov_contrato_manutencao::confereRun() {
    const int numero = registro().numero();
    if (numero < 1) {
        mostra_mensagem(kNaoInformado);
        btnlimparClick();
        return false;
    }
    db::ClientDataSet& t = titulos();
    if (!t.active() || t.isEmpty()) {
        mostra_mensagem(QStringLiteral("Não Existem Parcelas do Contrato de Manutenção. Verifique..."));
        btnlimparClick();
        return false;
    }
    // Comparing the first title is enough, since abreTitulos loads the titles of a single number.
    t.first();
    if (t.fieldByName("NUMERO").asInteger() != numero) {
        mostra_mensagem(kNaoInformado);
        btnlimparClick();
        return false;
    }
    return true;
}

void Tfrmmov_contrato_manutencao::btnimprimirClick() {
    if (!confereRun()) {
        return;
    }
    if (!gravado()) {
        // A run not yet stored is saved first; the save ends by printing.
        if (QWidget* g = campo(QStringLiteral("btngravar")); g && g->isEnabled()) {
            // The focus matters: btngravarClick stores the run only when Gravar has it, which is
            // why btnfiltrarClick can call the same method just for its checks.
            g->setFocus();
            btngravarClick();
        }
        // No printing on this path: aposGravar calls this method again once the run is stored, and
        // going on here would ask everything twice.
        return;
    }
    if (mostra_confirmacao(QStringLiteral("Desejas Imprimir os Dados dos Clientes do Contrato de Manutenção ?"))) {
        imprimeListaClientes();
    }
    if (!mostra_confirmacao(QStringLiteral("Desejas Imprimir a Cobrança dos Contratos de Manutenção ?"))) {
        return;
    }
    entregaImpressao(0, false);
}

void Tfrmmov_contrato_manutencao::btnemailClick() {
    if (!confereRun()) {
        return;
    }
    // Destination 5 asks for e-mail where printing passes 0. The 13th-salary option goes along
    // only from here.
    entregaImpressao(5, texto_campo(cabecalho(), "GERAR_13_SALARIO_MANUTENCAO") == QLatin1String("2"));
}

// Collects the keys of the titles to charge and hands them to the print-option screen. A marked
// title with balance 0 is left out, and so is an unmarked one with balance 80.00.
void Tfrmmov_contrato_manutencao::entregaImpressao(int destino, bool decimo_terceiro) {
    db::ClientDataSet& t = titulos();
    std::vector<ChaveTituloReceber> chaves;
    for (t.first(); !t.eof(); t.next()) {
        if (texto_campo(t, "SELECIONA_REGISTRO") != QLatin1String("2") || t.fieldByName("SALDO").asFloat() <= 0) {
            continue;  // only chosen titles still owed are charged
        }
        chaves.push_back({empresa_atual, kCM, kCM, t.fieldByName("CLIENTE").asInteger(),
                          t.fieldByName("NUMERO").asInteger(), texto_campo(t, "SERIE"),
                          t.fieldByName("PARCELA").asInteger()});
    }
    // The loop leaves the dataset at its end, so the cursor returns to the first title before
    // anything else reads it.
    t.first();
    if (chaves.empty()) {
        mostra_mensagem(QStringLiteral("Nenhum Título foi Selecionado. Verifique..."));
        d_->grade->setFocus();
        return;
    }
    documento_referencia = kCM;
    tipo_documento = kCM;
    // No single customer applies, as the run covers many; the titles are picked out by the filter
    // and the key list set below.
    cliente_selecionado = 0;
    numero_documento = registro().numero();
    serie_documento = QStringLiteral("1");
    filtro_relatorio = monta_filtro_titulos_selecionados(chaves);
    titulos_boleto_contrato = chaves;
    // Carries the destination here, whatever its name suggests; the opened screen gets it through
    // this global.
    contador_linhas_impressao = destino;
    cobranca_13_salario = decimo_terceiro;
    abre_tela_ou_avisa(QStringLiteral("frmmov_contas_receber_opcao_impressao"), QStringLiteral("Opção de Impressão"),
                       this);
    // Switched off again so that a later charge from another screen isn't taken for a 13th-salary
    // one.
    cobranca_13_salario = false;
    restaura_tela(dm->Firebird, *this);
}

// Prints one entry per title in the dataset, marked or not. The label and value globals form a
// pair: the caption here and the run's number beside it.
void Tfrmmov_contrato_manutencao::imprimeListaClientes() {
    titulo_relatorio = QStringLiteral("Lista dos Clientes do Lançamento do Contrato de Manutenção");
    rotulos_filtro_relatorio = QStringLiteral("Nº Lançto ==>");
    complemento_filtro_relatorio.clear();
    valores_filtro_relatorio = QString::number(registro().numero());
    const std::vector<forms::ColunaRelatorio> colunas{
        {QStringLiteral("Cadastro"), "CLIENTE", 60},
        {QStringLiteral("Razão Social / Nome do Cliente"), "NOME_CLIENTE", 250},
        {QStringLiteral("Cnpj / Cpf"), "CNPJ_CPF", 120},
        {QStringLiteral("IE / RG"), "IE_RG", 100},
        {QStringLiteral("Valor"), "VALOR", 80, report::Align::Right, QStringLiteral(",0.00")},
    };
    // Each customer's address on a second line under its own headings; the list ends with the
    // number of customers, no total.
    printing::imprime_lista(this, titulos(), colunas, [](report::Report& r) {
        using namespace report;
        const Font cabecalho{QStringLiteral("Arial"), 8.25, true};
        const Font detalhe{QStringLiteral("Arial"), 6.75};
        const double w = r.page.contentWidthPx();
        struct Campo {
            const char* titulo;
            const char* campo;
            double x, largura;
        };
        // Each entry gives heading, column, left edge and width. CEP has no heading of its own,
        // and the city takes what is left of the page: 210 when the content is 700 wide.
        const Campo endereco[] = {{"Endereço", "ENDERECO", 60, 200},
                                  {"Número", "NUMERO_ENDERECO", 260, 50},
                                  {"Bairro", "BAIRRO", 310, 120},
                                  {nullptr, "CEP", 430, 60},
                                  {"Cidade", "NOME_CIDADE", 490, w - 490}};
        Band& colunas_band = r.band(QStringLiteral("colunas"));
        Band& linha = r.band(QStringLiteral("detalhe"));
        // Makes room for two lines: the headings' second line starts at 15 with the rule at 29,
        // and the address starts at 12 in a band 24 high.
        colunas_band.height = 30;
        colunas_band.element(QStringLiteral("qrlinha_colunas")).rect = QRectF(QPointF(0, 29), QPointF(w, 29));
        linha.height = 24;
        for (const Campo& c : endereco) {
            const QString campo = QString::fromLatin1(c.campo);
            if (c.titulo) {
                colunas_band.add(Element::label(QStringLiteral("qrl") + campo.toLower(), {c.x, 15, c.largura - 4, 13},
                                                QString::fromUtf8(c.titulo), cabecalho));
            }
            // Shares the heading's left edge and width so that both line up; the 4 taken off keeps
            // neighbouring columns apart.
            linha.add(Element::dataField(QStringLiteral("qrd") + campo.toLower(), {c.x, 12, c.largura - 4, 12}, campo,
                                         detalhe));
        }
        r.element(QStringLiteral("resumo"), QStringLiteral("qrltotal_geral")).visible = false;
        forms::conta_linhas_pagina(r, QStringLiteral("Clientes"));
    });
    restaura_tela(dm->Firebird, *this);
}

// Toggles the mark of the current title. A paid title is refused, as it would be left out of the
// charge anyway.
void Tfrmmov_contrato_manutencao::selecionaTitulo() {
    db::ClientDataSet& t = titulos();
    if (!t.active() || t.isEmpty()) {
        mostra_mensagem(QStringLiteral("Não Existem Títulos a serem Selecionados. Verifique..."));
        return;
    }
    if (t.fieldByName("SALDO").asFloat() <= 0) {
        mostra_mensagem(QStringLiteral("Esse Título já se encontra Liquidado. Impossível Selecionar o Registro"));
        return;
    }
    const bool marcado = texto_campo(t, "SELECIONA_REGISTRO") == QLatin1String("2");
    t.edit();
    // An unmarked title goes back to null rather than to another code, which the grid and
    // entregaImpressao both read as not chosen.
    t.fieldByName("SELECIONA_REGISTRO").setValue(marcado ? db::Value() : db::Value(QStringLiteral("2")));
    t.post();
}

// Marks or clears the titles in one pass, paid ones included; that does no harm because
// entregaImpressao checks the balance again.
void Tfrmmov_contrato_manutencao::marcaTodos(bool marca) {
    if (!mostra_confirmacao(marca ? QStringLiteral("Desejas Selecionar Todos os Títulos ?")
                                  : QStringLiteral("Desejas Desmarcar Todos os Títulos Selecionados ?"))) {
        d_->grade->setFocus();
        return;
    }
    db::ClientDataSet& t = titulos();
    for (t.first(); !t.eof(); t.next()) {
        t.edit();
        t.fieldByName("SELECIONA_REGISTRO").setValue(marca ? db::Value(QStringLiteral("2")) : db::Value());
        t.post();
    }
    t.first();
    d_->grade->setFocus();
}

// Every title of the run that was paid passes the cheque gate, as an instalment would.
bool Tfrmmov_contrato_manutencao::gateCheques() {
    // DISTINCT makes a title paid in several parts come up once, so the user is asked once for it.
    db::Statement st(dm->Firebird,
                     "SELECT DISTINCT CLIENTE, PARCELA FROM MOV_IT_CONTAS_RECEBER WHERE EMPRESA = :EMPRESA "
                     "AND CAIXA = 'CM' AND DOCUMENTO = 'CM' AND NUMERO = :NUMERO AND SERIE = '1'");
    st.param("EMPRESA") = empresa_atual;
    st.param("NUMERO") = registro().numero();
    st.execute();
    // The keys are gathered and the statement closed before the first screen opens, so no query
    // stays open while the user decides.
    std::vector<std::pair<int, int>> pagos;
    while (st.next()) {
        pagos.emplace_back(st.field(0).asInteger(), st.field(1).asInteger());
    }
    st.close();
    for (const auto& [cliente, parcela] : pagos) {
        documento_referencia = kCM;
        tipo_documento = kCM;
        cliente_selecionado = cliente;
        numero_documento = registro().numero();
        serie_documento = QStringLiteral("1");
        parcela_titulo = parcela;
        tipo_movimento_cheque = QStringLiteral("Parcela Contas Receber");
        // Reset before each screen, so closing it without confirming counts as a refusal and the
        // answer for one title isn't carried over to the next.
        confirmado = false;
        abre_tela_ou_avisa(QStringLiteral("frmcons_situacao_cheque_contas_receber"),
                           QStringLiteral("Situação dos Cheques"), this);
        restaura_tela(dm->Firebird, *this);
        // One refusal stops the whole deletion. With no paid title the loop doesn't run and the
        // gate returns true.
        if (!confirmado) {
            return false;
        }
    }
    return true;
}

void Tfrmmov_contrato_manutencao::btnexcluirClick() {
    const int n = registro().numero();
    // The order of the tests matters: the run is read again from the database only if it has a
    // number and is in the stored state. That reload also makes sure the run still exists before
    // the user is asked.
    if (n < 1 || !gravado() || !registro().abre({db::Value(empresa_atual), db::Value(n)})) {
        mostra_aviso_exclusao_invalida(kItemContrato);
        btnlimparClick();
        return;
    }
    mostraGravado();
    mostra_mensagem(QStringLiteral("Excluíndo o Contrato de Manutenção\ro Sistema irá Estornar todas as Parcelas do "
                                   "Contas a Receber."));
    if (!gateCheques()) {
        btnlimparClick();
        return;
    }
    // gateCheques fills this global only when some title was paid, so it is set here for the runs
    // without payments too.
    numero_documento = n;
    // When the deletion is applied, the header hook of RegistroContrato removes the payment rows
    // first.
    exclui_gravado(QStringLiteral("Desejas Realmente Excluir o Contrato de Manutenção"), "NUMERO", kItemContrato);
}

void registra_tela_contrato_manutencao() {
    // The return type is written out because the lambda must give a pointer to QDialog, not to the
    // window's own class.
    registerScreen(kTelaContrato, kTituloContrato, [](QWidget* pai) -> std::unique_ptr<QDialog> {
        return std::make_unique<Tfrmmov_contrato_manutencao>(pai);
    });
}

}  // namespace zx::receber
