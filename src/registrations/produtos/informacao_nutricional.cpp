/*
 * Drives a grid dialog where the user lists products, with dates and a label count for each, and
 * prints their nutrition labels. Rows live only in an in-memory dataset: a typed or looked-up code
 * fills the current row from CAD_PRODUTO, and printing turns the posted rows into an array of
 * plain structs for a report library. One column table shapes both the dataset and the SELECT, so
 * the two stay in step. Results from the lookup and destination screens come back through shared
 * globals, which are zeroed before the screen opens and read after it closes.
 */
#include "registrations/produtos/informacao_nutricional.h"

#include "app/registro_telas.h"
#include "app/udm.h"
#include "common/biblioteca_relatorios.h"
#include "common/codigo_barras.h"
#include "common/mensagens.h"
#include "common/privilegios.h"
#include "common/ubarra_progresso.h"
#include "common/uglobal.h"
#include "forms/etiquetas.h"
#include "forms/udestino.h"
#include "platform/db/clientdataset.h"
#include "platform/db/statement.h"
#include "platform/ui/abort.h"
#include "platform/ui/fonte_dados.h"
#include "platform/ui/grade_itens.h"
#include "platform/ui/janela.h"
#include "platform/ui/modelo_grade.h"
#include "app/sessao.h"
#include "common/origem_dados.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>
#include <QCheckBox>
#include <QRadioButton>

#include <deque>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace zx::produtos {
namespace {

using TipoCampoNutricional = db::ColumnInfo::Type;

// One entry yields both a dataset field and a selected column, so nome must exist in CAD_PRODUTO.
// The size is given for String entries only; numeric ones carry 0.
struct ColunaNutricional {
    const char* nome;
    TipoCampoNutricional tipo;
    int tamanho;
};

// The product's columns the labels print, read as they stand.
const ColunaNutricional kColunasProduto[] = {
    {"DESCRICAO", TipoCampoNutricional::String, 80},
    {"INF_NUT_VALOR_ENERGETICO", TipoCampoNutricional::Float, 0},
    {"INF_NUT_CARBOIDRATOS", TipoCampoNutricional::Float, 0},
    {"INF_NUT_PROTEINAS", TipoCampoNutricional::Float, 0},
    {"INF_NUT_GORDURA_TOTAL", TipoCampoNutricional::Float, 0},
    {"INF_NUT_GORDURA_SATURADA", TipoCampoNutricional::Float, 0},
    {"INF_NUT_GORDURA_TRANS", TipoCampoNutricional::Float, 0},
    {"INF_NUT_FIBRA_ALIMENTAR", TipoCampoNutricional::Float, 0},
    {"INF_NUT_SODIO", TipoCampoNutricional::Float, 0},
    {"INF_NUT_COLESTEROL", TipoCampoNutricional::Float, 0},
    {"INF_NUT_FERRO", TipoCampoNutricional::Float, 0},
    {"INF_NUT_QUANTIDADE_PORCAO", TipoCampoNutricional::Integer, 0},
    {"INF_NUT_UNIDADE_PORCAO", TipoCampoNutricional::Integer, 0},
    {"INF_NUT_INFORMACOES_TECNICAS", TipoCampoNutricional::String, 32000},
    {"INF_NUT_LOTE", TipoCampoNutricional::String, 30},
    {"INF_NUT_ORIGEM", TipoCampoNutricional::String, 30},
    {"INF_NUT_RESFRIAMENTO", TipoCampoNutricional::String, 50},
    {"INF_NUT_CONSERVACAO", TipoCampoNutricional::String, 240},
    {"INF_NUT_CONTEM_GLUTEN", TipoCampoNutricional::String, 1},
    {"INF_NUT_VENDA_POR_PESO", TipoCampoNutricional::String, 1},
    {"INF_NUT_PESADO_NA_VENDA", TipoCampoNutricional::String, 1},
    {"INF_NUT_CODIGO_CIDASC", TipoCampoNutricional::String, 10},
    {"OBSERVACAO", TipoCampoNutricional::String, 240},
    {"PESO_BRUTO", TipoCampoNutricional::Float, 0},
    {"PESO_LIQUIDO", TipoCampoNutricional::Float, 0},
    {"PESO_EMBALAGEM", TipoCampoNutricional::Float, 0},
    {"UNIDADE_CALCULO", TipoCampoNutricional::String, 5},
};

void campoNutricional(db::ClientDataSet& ds, const char* nome, TipoCampoNutricional tipo,
                      int tamanho) {
    db::FieldDef f;
    f.name = nome;
    f.type = tipo;
    f.size = tamanho;
    ds.addFieldDef(f);
}

// The texts of one label, kept alive while the library reads them.
struct TextosEtiqueta {
    // A deque does not move its elements on push_back, so pointers handed out earlier stay good
    // while more texts are added.
    std::deque<QByteArray> textos;
    // Returns zero-terminated UTF-8 owned by this object. An empty text gives a pointer to an
    // empty string, not null.
    const char* guarda(const QString& t) {
        textos.push_back(t.toUtf8());
        return textos.back().constData();
    }
};

class Tfrmmov_emissao_etiqueta_produto_informacao_nutricional : public ui::Janela {
public:
    explicit Tfrmmov_emissao_etiqueta_produto_informacao_nutricional(QWidget* pai)
        : ui::Janela(pai) {
        setObjectName(QStringLiteral("frmmov_emissao_etiqueta_produto_informacao_nutricional"));
        setWindowTitle(QStringLiteral("Emissão das Etiquetas de Informação Nutricional"));
        titulo_tela_atual = windowTitle();
        carrega_dados_sessao();

        // These two fields stay outside the column table because preenche fills them by separate
        // rules. The code is kept as text here, though the lookup uses it as an integer. All
        // definitions must be in place before createDataSet().
        campoNutricional(tbtemp_, "EMPRESA", TipoCampoNutricional::Integer, 0);
        campoNutricional(tbtemp_, "CADASTRO", TipoCampoNutricional::String, 25);
        for (const ColunaNutricional& c : kColunasProduto) {
            campoNutricional(tbtemp_, c.nome, c.tipo, c.tamanho);
        }
        campoNutricional(tbtemp_, "DATA_FABRICACAO", TipoCampoNutricional::Date, 0);
        campoNutricional(tbtemp_, "DATA_VALIDADE", TipoCampoNutricional::Date, 0);
        campoNutricional(tbtemp_, "QUANTIDADE", TipoCampoNutricional::Integer, 0);
        tbtemp_.createDataSet();
        // Typed text is not stored directly: digitado looks the product up and writes the field
        // itself, so an unknown code ends as null instead of staying in the row.
        tbtemp_.fieldByName("CADASTRO").onSetText = [this](db::Field&, const QString& t) {
            digitado(t);
        };
        tbtemp_.beforePost = [](db::ClientDataSet& ds) {
            // An empty date counts as the earliest: only a warning, the row goes in as typed.
            const QDate fabricacao = ds.fieldByName("DATA_FABRICACAO").isNull()
                                         ? QDate(1, 1, 1)
                                         : ds.fieldByName("DATA_FABRICACAO").asDate();
            const QDate validade = ds.fieldByName("DATA_VALIDADE").isNull()
                                       ? QDate(1, 1, 1)
                                       : ds.fieldByName("DATA_VALIDADE").asDate();
            // With a manufacturing date and no expiry date the warning appears, since any real
            // date is later than 1/1/0001. With both empty the dates are equal and nothing is
            // shown.
            if (fabricacao > validade) {
                mostra_mensagem(QStringLiteral(
                    "A Data de Validade é inferior a Data de Fabricação. Verifique..."));
            }
        };

        auto* corpo = new QVBoxLayout(this);
        grade_ = new QTableView(this);
        grade_->setObjectName(QStringLiteral("dbprodutos"));
        grade_->setMinimumSize(700, 320);
        modelo_ = new ui::ModeloGrade(tbtemp_, grade_);
        // The order matters: column 0 must stay the code and column 1 the description, because the
        // width, the column skip and the key handler below use those numbers.
        modelo_->defineColunas({{"CADASTRO", QStringLiteral("Cadastro")},
                                {"DESCRICAO", QStringLiteral("Descrição do Produto"), {}, true},
                                {"DATA_FABRICACAO", QStringLiteral("Data Fab.")},
                                {"DATA_VALIDADE", QStringLiteral("Data Val.")},
                                {"QUANTIDADE", QStringLiteral("Etiquetas")}});
        ui::ligaGrade(grade_, modelo_);
        grade_->setColumnWidth(1, 330);
        teclas_ = new ui::GradeItens(grade_, modelo_);
        // The description comes from the product record, so the cursor passes from the code
        // straight to the manufacturing date.
        teclas_->saltoColuna = [](int c) { return c == 1 ? 2 : c; };
        // Only the code decides: a row with dates or a count but no code still counts as
        // untouched.
        teclas_->linhaIntocada = [this] {
            return tbtemp_.fieldByName("CADASTRO").asString().trimmed().isEmpty();
        };
        // Returns true for the keys handled here and false for the rest. Delete and Enter act only
        // without modifiers, and F4 only on the code column.
        teclas_->tecla = [this](int tecla, Qt::KeyboardModifiers mods) {
            const QModelIndex i = grade_->currentIndex();
            if (tecla == Qt::Key_Delete && mods == Qt::NoModifier) {
                executa([this] { excluiLinha(); });
                return true;
            }
            if (tecla == Qt::Key_F4 && i.column() == 0) {
                executa([this] { consultaProduto(); });
                return true;
            }
            if (tecla == Qt::Key_F3) {
                executa([this] {
                    produto_selecionado = 0;
                    abreTela(QStringLiteral("frmcad_produto"), this);
                    restaura_tela(dm->Firebird, *this);
                });
                return true;
            }
            // Enter on the code of the empty row at the end: on to "Imprimir".
            if ((tecla == Qt::Key_Return || tecla == Qt::Key_Enter) && mods == Qt::NoModifier &&
                i.column() == 0 && tbtemp_.state() == db::ClientDataSet::State::Insert &&
                tbtemp_.fieldByName("CADASTRO").asString().trimmed().isEmpty()) {
                // Drops the blank pending row before focus leaves the grid, so it does not linger
                // in Insert state.
                tbtemp_.cancel();
                btnimprimir_->setFocus();
                return true;
            }
            return false;
        };
        corpo->addWidget(grade_);
        auto* botoes = new QHBoxLayout;
        botoes->addStretch();
        // The key handler above was created while this pointer was still null. That works because
        // it reads the member only when a key arrives.
        btnimprimir_ = botao("btnimprimir", QStringLiteral("Imprimir"));
        auto* btnlimpar = botao("btnlimpar", QStringLiteral("Limpar"));
        auto* btnsair = botao("btnsair", QStringLiteral("Sair"));
        for (auto* b : {btnimprimir_, btnlimpar, btnsair}) {
            botoes->addWidget(b);
        }
        corpo->addLayout(botoes);
        connect(btnimprimir_, &QPushButton::clicked, this,
                [this] { executa([this] { btnimprimirClick(); }); });
        connect(btnlimpar, &QPushButton::clicked, this, [this] { executa([this] { limpa(); }); });
        connect(btnsair, &QPushButton::clicked, this, &QDialog::reject);
        defineTecla(Qt::Key_F2, [this] {
            abreTela(QStringLiteral("frmcons_produto_individual"), this);
            restaura_tela(dm->Firebird, *this);
        });
        // Comes last because limpa, passed as the callback, needs the dataset and the grid already
        // built.
        exige_privilegio_tela(dm->Firebird, *this, [this] { limpa(); });
    }

    // Hides the window while tbtemp_ still exists. Members are destroyed before the base
    // destructor deletes the child widgets, so events caused by hiding must run before that.
    ~Tfrmmov_emissao_etiqueta_produto_informacao_nutricional() override { hide(); }

protected:
    // The "Sair" button connects to the virtual QDialog::reject and so lands here, as Escape does.
    // The row being typed is discarded before the dialog closes.
    void reject() override {
        tbtemp_.cancel();
        ui::Janela::reject();
    }

private:
    QPushButton* botao(const char* nome, const QString& texto) {
        auto* b = new QPushButton(texto, this);
        b->setObjectName(QString::fromLatin1(nome));
        // Push buttons in a QDialog are auto-default, so Enter could click one of them; here Enter
        // belongs to the grid.
        b->setAutoDefault(false);
        return b;
    }

    // Delete on a row not being inserted: asked, then removed; either way a new row waits.
    void excluiLinha() {
        // The order of the tests keeps the question from appearing on an empty list or on a row
        // still being inserted.
        if (!tbtemp_.isEmpty() && tbtemp_.state() != db::ClientDataSet::State::Insert &&
            mostra_confirmacao(QStringLiteral("Deseja Realmente Excluir o Produto ") +
                               tbtemp_.fieldByName("DESCRICAO").asString().trimmed() +
                               QStringLiteral(" da Emissão das Etiquetas?"))) {
            // Pending edits on the row are dropped first, so the delete works on a dataset that is
            // back to browsing.
            tbtemp_.cancel();
            tbtemp_.deleteRecord();
            ui::FonteDados::avisaMudanca(tbtemp_);
        }
        teclas_->novaLinha();
        grade_->setFocus();
    }

    void limpa() {
        ui::FonteDados::esvazia(tbtemp_);
        grade_->setFocus();
    }

    // A code typed in the grid: the product's columns, or the row emptied when there is none.
    void digitado(const QString& texto) {
        // The integer serves the query, while the trimmed text is what the row shows.
        preenche(codigo_inteiro_digitado(texto), texto.trimmed());
    }

    // Fills the current row from the product, or nulls the same fields if there is none. The
    // dataset must already be in Insert or Edit state. Dates and label count are left alone in
    // both cases. The SQL text is joined from constant names only; the values go in as parameters.
    void preenche(int codigo, const QString& comoDigitado) {
        std::string sql = "SELECT P.CADASTRO";
        for (const ColunaNutricional& c : kColunasProduto) {
            sql += std::string(", P.") + c.nome;
        }
        sql += " FROM CAD_PRODUTO P WHERE P.EMPRESA = :EMPRESA AND P.CADASTRO = :CADASTRO";
        db::Statement st(dm->Firebird, sql);
        // The company is part of the key, so a code that exists only in another company counts as
        // not found.
        st.param("EMPRESA") = empresa_atual;
        st.param("CADASTRO") = codigo;
        st.execute();
        const bool achou = st.next();
        tbtemp_.fieldByName("EMPRESA").setValue(achou ? db::Value(empresa_atual) : db::Value());
        tbtemp_.fieldByName("CADASTRO").setValue(achou ? db::Value(comoDigitado) : db::Value());
        // Position 0 of the SELECT is CADASTRO, so the table starts at 1: DESCRICAO is field 1,
        // INF_NUT_VALOR_ENERGETICO field 2, and so on. A column added to the SELECT before the
        // table would shift them all.
        int i = 1;
        for (const ColunaNutricional& c : kColunasProduto) {
            tbtemp_.fieldByName(c.nome).setValue(achou ? st.field(i) : db::Value());
            ++i;
        }
    }

    void consultaProduto() {
        codigo_retorno = 0;
        filtro_relatorio.clear();
        origem_dados = QStringLiteral("Servidor");
        abreTela(QStringLiteral("frmcons_produto"), this);
        titulo_tela_atual = windowTitle();
        // Still 0 means that no product was chosen, and the row stays as it was.
        if (codigo_retorno == 0) {
            return;
        }
        // preenche needs a row open for writing. A row already being inserted or edited is reused;
        // otherwise the current one is opened, or a first one is added to an empty list. A
        // returned code of 152 then gives preenche(152, "152").
        if (tbtemp_.state() == db::ClientDataSet::State::Browse) {
            if (tbtemp_.isEmpty()) {
                tbtemp_.append();
            } else {
                tbtemp_.edit();
            }
        }
        preenche(codigo_retorno, QString::number(codigo_retorno));
    }

    void btnimprimirClick() {
        // Discards the row still being typed, so only posted rows are printed and the empty test
        // below counts only those.
        tbtemp_.cancel();
        if (tbtemp_.isEmpty()) {
            mostra_mensagem(QStringLiteral("Não Existem Produtos Selecionados. Verifique..."));
            limpa();
            return;
        }
        if (!mostra_confirmacao(
                QStringLiteral("Deseja realmente imprimir as etiquetas dos produtos?"))) {
            return;
        }
        if (!seleciona_modelo_etiqueta(this)) {
            tbtemp_.first();
            finaliza_barra_progresso();
            return;
        }
        // This global carries the destination back from the dialog. If it is still 0 afterwards,
        // imprime returns without printing.
        contador_linhas_impressao = 0;
        // The dialog opens with the printer preselected, and with the cbdos option cleared and
        // disabled.
        mostra_destino(this, [](TfrmDestino& d) {
            d.cbdos->setChecked(false);
            d.cbdos->setEnabled(false);
            d.rbVideo->setChecked(false);
            d.rbImpressora->setChecked(true);
        });
        titulo_tela_atual = windowTitle();
        const int destino = contador_linhas_impressao;
        inicia_barra_progresso(0, QStringLiteral("Imprimindo etiquetas. Aguarde..."));
        imprime(destino);
        tbtemp_.first();
        finaliza_barra_progresso();
    }

    // The print list: each row as many times as its labels, in grid order. A row without a
    // count above 0 prints no label (the count would never run down to 0).
    void imprime(int destino) {
        // Only destinations 1 and 2 print; anything else, including the initial 0, ends here
        // without touching the rows.
        if (destino != 1 && destino != 2) {
            return;
        }
        // A null number becomes NaN, so a value that was not filled in stays distinct from a real
        // 0.
        const auto numero = [](const db::Field& f) {
            return f.isNull() ? std::numeric_limits<double>::quiet_NaN() : f.asFloat();
        };
        std::vector<EtiquetaNutricionalDll> etiquetas;
        // Each row's texts sit behind their own pointer, so growth of this vector moves only the
        // pointers and the reference t stays valid. It is declared outside the loop because the
        // structs point into these texts until the library call ends.
        std::vector<std::unique_ptr<TextosEtiqueta>> textos;
        // Lives until the function returns, so it covers the whole walk over the rows. The caller
        // moves back to the first row after it is gone.
        ui::FonteDados::Silencio s(*ui::FonteDados::de(tbtemp_));
        for (tbtemp_.first(); !tbtemp_.eof(); tbtemp_.next()) {
            const int vezes = tbtemp_.fieldByName("QUANTIDADE").asInteger();
            if (vezes <= 0) {
                continue;
            }
            textos.push_back(std::make_unique<TextosEtiqueta>());
            TextosEtiqueta& t = *textos.back();
            const auto texto = [&](const char* campo) {
                return t.guarda(tbtemp_.fieldByName(campo).asString());
            };
            // An empty date becomes an empty string; 5 March 2025 becomes "05/03/2025".
            const auto data = [&](const char* campo) {
                const db::Field& f = tbtemp_.fieldByName(campo);
                return t.guarda(f.isNull() ? QString()
                                           : f.asDate().toString(QStringLiteral("dd/MM/yyyy")));
            };
            const auto valor = [&](const char* campo) { return numero(tbtemp_.fieldByName(campo)); };
            EtiquetaNutricionalDll e{};
            e.descricao = texto("DESCRICAO");
            e.valor_energetico = valor("INF_NUT_VALOR_ENERGETICO");
            e.carboidratos = valor("INF_NUT_CARBOIDRATOS");
            e.proteinas = valor("INF_NUT_PROTEINAS");
            e.gordura_total = valor("INF_NUT_GORDURA_TOTAL");
            e.gordura_saturada = valor("INF_NUT_GORDURA_SATURADA");
            e.gordura_trans = valor("INF_NUT_GORDURA_TRANS");
            e.fibra_alimentar = valor("INF_NUT_FIBRA_ALIMENTAR");
            e.sodio = valor("INF_NUT_SODIO");
            e.colesterol = valor("INF_NUT_COLESTEROL");
            e.ferro = valor("INF_NUT_FERRO");
            // The portion quantity is an integer column but travels as a floating value, so a null
            // is sent as NaN. The unit below travels as a plain integer and has no such marker.
            e.quantidade_porcao = valor("INF_NUT_QUANTIDADE_PORCAO");
            e.unidade_porcao = tbtemp_.fieldByName("INF_NUT_UNIDADE_PORCAO").asInteger();
            e.informacoes_tecnicas = texto("INF_NUT_INFORMACOES_TECNICAS");
            e.lote = texto("INF_NUT_LOTE");
            e.origem = texto("INF_NUT_ORIGEM");
            e.resfriamento = texto("INF_NUT_RESFRIAMENTO");
            e.conservacao = texto("INF_NUT_CONSERVACAO");
            e.contem_gluten = texto("INF_NUT_CONTEM_GLUTEN");
            e.venda_por_peso = texto("INF_NUT_VENDA_POR_PESO");
            e.pesado_na_venda = texto("INF_NUT_PESADO_NA_VENDA");
            e.codigo_cidasc = texto("INF_NUT_CODIGO_CIDASC");
            e.observacao = texto("OBSERVACAO");
            e.peso_bruto = valor("PESO_BRUTO");
            e.peso_liquido = valor("PESO_LIQUIDO");
            e.peso_embalagem = valor("PESO_EMBALAGEM");
            e.unidade_calculo = texto("UNIDADE_CALCULO");
            e.data_fabricacao = data("DATA_FABRICACAO");
            e.data_validade = data("DATA_VALIDADE");
            // Counts of 3 and 2 give five entries, the first three identical. The copies share the
            // same text pointers, so repeating a label does not duplicate its texts.
            etiquetas.insert(etiquetas.end(), vezes, e);
        }
        // Reached when no row has a count above 0; the library is then not called at all.
        if (etiquetas.empty()) {
            return;
        }
        TextosEtiqueta empresa;
        const auto doCadastro = [&](const char* campo) {
            return empresa.guarda(dm->qryempresa.fieldByName(campo).asString());
        };
        // Kept in a named local because the struct below points into it. The length goes along
        // since image bytes may contain zeros; a null logo gives length 0.
        const std::string logo = dm->qryempresa.fieldByName("LOGO_MARCA").isNull()
                                     ? std::string()
                                     : dm->qryempresa.fieldByName("LOGO_MARCA").value().asBytes();
        // The values are matched by position, so their order must follow the members of
        // EmpresaEtiquetaDll.
        EmpresaEtiquetaDll c{doCadastro("NOME"),   doCadastro("CNPJ_CPF"),    doCadastro("ENDERECO"),
                             doCadastro("NUMERO"), doCadastro("NOME_CIDADE"), doCadastro("ESTADO"),
                             doCadastro("CEP"),    doCadastro("FONE_01"),     logo.data(),
                             static_cast<int>(logo.size())};
        const QByteArray modelo = modelo_etiqueta.toUtf8();
        const QByteArray porta = porta_etiqueta.toUtf8();
        // The pointers passed here, to texts, logo, model, port and label array, refer to locals
        // of this function, so they are good only until it returns.
        chama_dll_relatorios<imprime_etiqueta_informacao_nutricional_t>(
            "imprime_etiqueta_informacao_nutricional", modelo.constData(), porta.constData(),
            destino, &c, etiquetas.data(), static_cast<int>(etiquetas.size()));
    }

    // The grid model and the key helper work on this dataset, and the rows are gone once the
    // dialog is destroyed.
    db::ClientDataSet tbtemp_;
    // The grid and the button are created with this dialog as parent, so Qt deletes them and no
    // delete is needed here.
    QTableView* grade_ = nullptr;
    ui::ModeloGrade* modelo_ = nullptr;
    ui::GradeItens* teclas_ = nullptr;
    QPushButton* btnimprimir_ = nullptr;
};

}  // namespace

// Registers a factory under the same name the dialog uses as its object name. The dialog itself is
// built only when the factory is called, and the caller owns the result.
void registra_tela_informacao_nutricional() {
    registerScreen(QStringLiteral("frmmov_emissao_etiqueta_produto_informacao_nutricional"),
                   QStringLiteral("Emissão das Etiquetas de Informação Nutricional"),
                   [](QWidget* pai) -> std::unique_ptr<QDialog> {
                       return std::make_unique<
                           Tfrmmov_emissao_etiqueta_produto_informacao_nutricional>(pai);
                   });
}

}  // namespace zx::produtos
