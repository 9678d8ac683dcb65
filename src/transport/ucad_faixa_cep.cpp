/*
 * Builds and registers the edit window for the rules that price transport by postcode range. A
 * rule is one row per company and code, with two lists of bands below it: fixed values up to a
 * quantity, and a unit value for the excess. The constructor extends the generic window with items
 * in a set order: second list, own query, fields and tabs, then the handlers of the lists. On
 * saving, valida checks the range and the percentage, and foca ends the save at the first field
 * that fails.
 */
#include "transport/ucad_faixa_cep.h"

#include "app/registro_telas.h"
#include "common/mensagens.h"
#include "common/uglobal.h"
#include "forms/cadastro_itens.h"
#include "platform/db/clientdataset.h"
#include "platform/ui/abort.h"
#include "platform/ui/grade_itens.h"
#include "transport/frete_faixa_cep.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QTabWidget>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

namespace zx::transporte {

const QString kTelaFaixaCep = QStringLiteral("frmcad_faixa_cep");

namespace {

// Positions of the two lists in the base window, used by itens(), tabela() and grade(). They
// follow the order in which the constructor hands the lists over: the fixed one to the base, then
// the excess one.
enum ListaFaixa : std::size_t { kFixo = 0, kExcedente = 1 };

const QString kQuatroCasas = QStringLiteral(",0.0000");
// Eight places for digits, so 12345678 is shown as 12.345-678.
const ui::FormatoCampo kFormatoCep{{}, {}, QStringLiteral("##.###-###")};
// Has to stay below kQuatroCasas: constants in one file are initialised from top to bottom, and
// this one copies that string.
const ui::FormatoCampo kFormatoValor{kQuatroCasas, {}, {}};

forms::DeclaracaoItens faixas_fixas() {
    forms::DeclaracaoItens i;
    i.tabela = "CAD_IT_FAIXA_CEP_FIXO";
    i.ligacao = "FAIXA_CEP";
    // The leading comma matters, since this text continues a column list begun elsewhere. A column
    // shown in the grid has to be named here as well.
    i.colunas = ", UNIDADE, QUANTIDADE, VALOR_FIXO";
    i.nome_grade = QStringLiteral("dbfaixa_fixo");
    i.grade = {{"UNIDADE", QStringLiteral("Unidade Medida"), {}, true},
               {"QUANTIDADE", QStringLiteral("Quantidade Até"), kQuatroCasas},
               {"VALOR_FIXO", QStringLiteral("Valor Fixo"), kQuatroCasas}};
    i.pergunta_exclusao = QStringLiteral("Desejas realmente excluir a faixa de valor fixo?");
    return i;
}

forms::DeclaracaoItens faixas_excedentes() {
    forms::DeclaracaoItens i;
    i.tabela = "CAD_IT_FAIXA_CEP_EXCEDENTE";
    i.ligacao = "FAIXA_CEP";
    i.colunas = ", UNIDADE, VALOR_EXCEDENTE";
    i.nome_grade = QStringLiteral("dbfaixa_excedente");
    i.grade = {{"UNIDADE", QStringLiteral("Unidade Medida")},
               {"VALOR_EXCEDENTE", QStringLiteral("Valor Unitário"), kQuatroCasas}};
    i.pergunta_exclusao = QStringLiteral("Desejas realmente excluir a faixa de valor excedente?");
    return i;
}

class Tfrmcad_faixa_cep : public forms::JanelaCadastroItens {
public:
    Tfrmcad_faixa_cep(forms::DeclaracaoCadastro d, QWidget* pai)
        : forms::JanelaCadastroItens(std::move(d), faixas_fixas(), pai) {
        // Must come before montaCampos and ligaFaixas, which both ask for the list at kExcedente.
        adicionaItens(faixas_excedentes());
        // The key is company plus code, in step with por_empresa in the declaration. The new text
        // only takes effect when the dataset is closed and opened again.
        provider().setSql(
            "SELECT * FROM CAD_FAIXA_CEP WHERE EMPRESA = :EMPRESA AND CADASTRO = :CADASTRO");
        dataSet().close();
        dataSet().open();
        // Rules are reached by their code or by walking: there is no lookup of them.
        if (auto* b = findChild<QToolButton*>(QStringLiteral("sbconsulta"))) {
            b->hide();
        }
        montaCampos();
        ligaFaixas();
    }

protected:
    // Starting values for a new rule. A user who may not save gets none, so the row is not touched
    // on his behalf.
    void novoRegistro() override {
        auto& ds = dataSet();
        if (!permite_gravar_tela) {
            return;
        }
        for (const char* c :
             {"PERCENTUAL_FIXO", "VALOR_ADICIONAL_COLETA", "PERCENTUAL_ADICIONAL_COLETA",
              "VALOR_ADICIONAL_REENTREGA", "PERCENTUAL_ADICIONAL_REENTREGA"}) {
            ds.fieldByName(c).setValue(0.0);
        }
        ds.fieldByName("CLONA_VALORES_CTE_COLETA").setValue(QStringLiteral("1"));
        ds.fieldByName("CLONA_VALORES_CTE_REENTREGA").setValue(QStringLiteral("1"));
    }

    // The checks run from the simplest to the one that relies on the others, and foca never
    // returns, so each may assume that the earlier ones passed.
    void valida() override {
        forms::JanelaCadastroItens::valida();
        auto& ds = dataSet();
        for (const auto& [campo, rotulo, controle] :
             {std::tuple{"CEP_INICIAL", QStringLiteral("CEP Inicial"),
                         QStringLiteral("edtcep_inicial")},
              std::tuple{"CEP_FINAL", QStringLiteral("CEP Final"),
                         QStringLiteral("edtcep_final")}}) {
            // A null postcode is treated as empty text and gets the same message as one left
            // blank.
            const QString cep =
                ds.fieldByName(campo).isNull() ? QString() : ds.fieldByName(campo).asString();
            if (verifica_campo_nao_informado(cep.trimmed(), rotulo)) {
                foca(controle);
            }
            // The ranges are compared on eight digits: a postcode typed in part never matches.
            if (digitos_cep(cep).isEmpty()) {
                mostra_mensagem(rotulo + QStringLiteral(" inválido. Verifique..."));
                foca(controle);
            }
        }
        // This compares text, not numbers, which gives the same order only because both sides have
        // eight digits by now: 01000000 sorts before 09999999. Equal ends pass, so a rule may
        // cover a single postcode.
        if (digitos_cep(ds.fieldByName("CEP_INICIAL").asString()) >
            digitos_cep(ds.fieldByName("CEP_FINAL").asString())) {
            mostra_mensagem(
                QStringLiteral("O CEP Inicial não pode ser maior que o CEP Final. Verifique..."));
            foca(QStringLiteral("edtcep_inicial"));
        }
        // The gross-up makes up this share of the freight: 100 or more has no freight to make up.
        const double percentual = ds.fieldByName("PERCENTUAL_FIXO").asFloat();
        // The limit itself is refused: 99.99 passes and 100 does not.
        if (percentual >= 100) {
            mostra_mensagem(
                QStringLiteral("O % sob o cálculo deve ser menor que 100. Verifique..."));
            foca(QStringLiteral("edtpercentual_fixo"));
        }
    }

    // The database's trigger deletes the bands with the rule.
    void excluiDependentes() override {}

private:
    // Shows the field and stops the save.
    [[noreturn]] void foca(const QString& nome) {
        // An unknown control name only skips the focus; the Abort below still stops the save.
        if (auto* w = controle(nome)) {
            // A field on another tab shows that tab first.
            for (QWidget* p = w; p && p->parentWidget(); p = p->parentWidget()) {
                // A QTabWidget keeps its pages inside an inner stacked widget, so the tabs are the
                // grandparent of a page, not its parent. When the test succeeds, p is the page
                // itself, which is what setCurrentWidget needs. A field outside the tabs meets
                // none on the way up and simply gets the focus.
                if (auto* abas = qobject_cast<QTabWidget*>(p->parentWidget()->parentWidget())) {
                    abas->setCurrentWidget(p);
                    break;
                }
            }
            w->setFocus();
        }
        throw Abort();
    }

    // Lays out the rule's own fields in two rows, then the tabs: one for each list of bands and
    // one for each kind of extra charge.
    void montaCampos() {
        auto& f = formulario();
        auto* ceps = new QHBoxLayout;
        f.adiciona(ui::edit("edtcep_inicial", QStringLiteral("CEP Inicial"), "CEP_INICIAL", 100)
                       .comFormato(kFormatoCep)
                       .obrigatorio(),
                   ceps);
        f.adiciona(ui::edit("edtcep_final", QStringLiteral("CEP Final"), "CEP_FINAL", 100)
                       .comFormato(kFormatoCep)
                       .obrigatorio(),
                   ceps);
        ceps->addStretch();
        f.layout()->addLayout(ceps);
        auto* valores = new QHBoxLayout;
        f.adiciona(ui::edit("edtvalor_adicional", QStringLiteral("Valor Adicional"),
                            "VALOR_ADICIONAL", 110)
                       .comFormato(kFormatoValor),
                   valores);
        f.adiciona(ui::edit("edtpercentual_fixo", QStringLiteral("% sob o cálculo"),
                            "PERCENTUAL_FIXO", 110)
                       .comFormato(kFormatoValor),
                   valores);
        f.adiciona(ui::edit("edtpercentual_nota_fiscal", QStringLiteral("% Ad Valorem"),
                            "PERCENTUAL_NOTA_FISCAL", 110)
                       .comFormato(kFormatoValor),
                   valores);
        valores->addStretch();
        f.layout()->addLayout(valores);

        auto* abas = new QTabWidget(this);
        abas->setObjectName(QStringLiteral("pcfaixa"));
        // The four tabs side by side, none behind the scroll arrows.
        abas->setMinimumWidth(520);
        // Adds an empty page and returns its layout. The page stays reachable as the layout's
        // parentWidget(), which the label further down uses.
        const auto pagina = [abas](const QString& titulo, const char* nome) {
            auto* w = new QWidget(abas);
            w->setObjectName(QLatin1String(nome));
            auto* l = new QVBoxLayout(w);
            abas->addTab(w, titulo);
            return l;
        };
        pagina(QStringLiteral("Faixa de Valor Fixo"), "tsfixo")->addWidget(tabela(kFixo));
        pagina(QStringLiteral("Faixa de Valor Excedente"), "tsexcedente")
            ->addWidget(tabela(kExcedente));
        // A collection's and a redelivery's extra charge: the same three fields, by kind.
        for (const auto& [titulo, nome, tipo] :
             {std::tuple{QStringLiteral("Coleta"), "tscoleta", "COLETA"},
              std::tuple{QStringLiteral("Reentrega"), "tsreentrega", "REENTREGA"}}) {
            const std::string t = tipo;
            // Derives the control's name and the column from one prefix: VALOR_ADICIONAL_ with
            // COLETA gives the column VALOR_ADICIONAL_COLETA and the control
            // edtvalor_adicional_coleta. The column names of the two kinds must therefore differ
            // in nothing but the ending.
            const auto nomes = [&t](const char* coluna) {
                const std::string c = coluna + t;
                return std::pair{QString::fromStdString(c).toLower().toStdString(), c};
            };
            auto* l = pagina(titulo, nome);
            auto* linha = new QHBoxLayout;
            const auto [valor, coluna_valor] = nomes("VALOR_ADICIONAL_");
            f.adiciona(ui::edit(("edt" + valor).c_str(), QStringLiteral("Valor Adicional"),
                                coluna_valor.c_str(), 110)
                           .comFormato(kFormatoValor),
                       linha);
            linha->addWidget(new QLabel(QStringLiteral("ou"), l->parentWidget()), 0,
                             Qt::AlignBottom);
            const auto [percentual, coluna_percentual] = nomes("PERCENTUAL_ADICIONAL_");
            f.adiciona(ui::edit(("edt" + percentual).c_str(), QStringLiteral("% Adicional"),
                                coluna_percentual.c_str(), 110)
                           .comFormato(kFormatoValor),
                       linha);
            linha->addStretch();
            l->addLayout(linha);
            const auto [clona, coluna_clona] = nomes("CLONA_VALORES_CTE_");
            f.adiciona(ui::check(("cb" + clona).c_str(),
                                 QStringLiteral("Clonar os valores originais do CT-e"),
                                 coluna_clona.c_str()),
                       l);
            l->addStretch();
        }
        // Goes in just before the last item of the window's layout, which stays at the bottom:
        // with three items the tabs take index 2 and the old third item becomes the fourth.
        if (auto* l = qobject_cast<QVBoxLayout*>(layout())) {
            l->insertWidget(l->count() - 1, abas);
        }
    }

    void ligaFaixas() {
        auto& fixas = itens(kFixo);
        // The handler already in place is kept and run first, because assigning a new one replaces
        // it; the unit is filled in after it has done its work.
        fixas.onNewRecord = [antes = fixas.onNewRecord](db::ClientDataSet& ds) {
            if (antes) {
                antes(ds);
            }
            ds.fieldByName("UNIDADE").setValue(QStringLiteral("KG"));
        };
        // The excess unit is typed: in capitals, as the computation looks for "KG".
        auto& excedentes = itens(kExcedente);
        // Blank text is stored as null rather than as an empty string, and " kg " becomes "KG".
        const auto maiusculas = [](db::ClientDataSet& ds) {
            ds.fieldByName("UNIDADE").onSetText = [](db::Field& f, const QString& t) {
                const QString u = t.trimmed().toUpper();
                f.setValue(u.isEmpty() ? db::Value() : db::Value(u));
            };
        };
        maiusculas(excedentes);
        // The handler sits on the field, not on the dataset, so it is set now for the list as it
        // stands and again after each opening, in case the fields are made anew.
        excedentes.afterOpen = [maiusculas, antes = excedentes.afterOpen](db::ClientDataSet& ds) {
            if (antes) {
                antes(ds);
            }
            maiusculas(ds);
        };
        // Positions in each list's grade, counted from zero: quantity and fixed value are 1 and 2,
        // the excess value is 1. Moving a column in the declarations means changing these too.
        grade(kFixo).colunasDecimais = {1, 2};
        grade(kExcedente).colunasDecimais = {1};
    }
};

// Describes the rule's main row to the generic window. No lookup window is named, which matches
// the lookup button hidden in the constructor.
forms::DeclaracaoCadastro declaracao_faixa_cep() {
    forms::DeclaracaoCadastro d;
    d.tela = kTelaFaixaCep;
    d.titulo = QStringLiteral("Cadastro de Regras de Cálculo do Valor do Transporte");
    d.tabela = "CAD_FAIXA_CEP";
    d.por_empresa = true;
    d.chave = forms::FonteChave::Gerador;
    d.descricao = ui::edit("edtdescricao", QStringLiteral("Descrição da Rota"), "DESCRICAO", 407)
                      .maiusculas()
                      .obrigatorio()
                      .maximo(100);
    d.rotulo_vazio = QStringLiteral("Descrição da Faixa de CEP");
    d.pergunta_exclusao = QStringLiteral("Desejas Realmente Excluir a Faixa de CEP");
    d.item_exclusao = QStringLiteral("Faixa de CEP");
    d.mensagem_inexistente =
        QStringLiteral("Cadastro de Faixa de CEP não Informado ou Inexistente. Verifique...");
    return d;
}

}  // namespace

// Each call makes a fresh declaration and a new window, which belongs to the caller.
std::unique_ptr<QDialog> cria_tela_faixa_cep(QWidget* pai) {
    return std::make_unique<Tfrmcad_faixa_cep>(declaracao_faixa_cep(), pai);
}

void registra_tela_faixa_cep() {
    registerScreen(kTelaFaixaCep,
                   QStringLiteral("Cadastro de Regras de Cálculo do Valor do Transporte"),
                   cria_tela_faixa_cep);
}

}  // namespace zx::transporte
