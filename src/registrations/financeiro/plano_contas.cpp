// The chart of accounts: a tree carried by the typed code NN.NN.NN.NN.NNN alone (a group
// fills its leading groups, its accounts repeat them); detail accounts say what kind of entry
// they take and, for companies keeping the SPED books, the accountant's chart data.

#include "app/udm.h"
#include "common/mensagens.h"
#include "platform/ui/abort.h"
#include "platform/ui/formato.h"
#include "platform/ui/formulario.h"
#include "platform/ui/ligacao_campo.h"
#include "registrations/chave_mascarada.h"
#include "registrations/financeiro/financeiro.h"

#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace zx::financeiro {
namespace {

// One mask name for both the registration window and the code prompt of the lookup, so a code is
// typed in the same shape in both.
const QString kMascara = QStringLiteral("plano contas");
// The order here is the order from top to bottom inside the SPED box. The names must match the
// controls declared in the extras of membro_plano_contas.
const char* const kSped[] = {"edtdata_inclusao_alteracao", "cbcodigo_natureza_conta", "edtnivel_conta_analitica",
                             "edtcodigo_conta_analitica", "edtnome_conta_analitica"};

// A closed company dataset, an absent field or another value than the text "2" all give false, so
// the SPED data is then neither shown nor required.
bool sped_fiscal() {
    auto* f = dm->qryempresa.active() ? dm->qryempresa.findField("GERA_SPED_FISCAL") : nullptr;
    return f && f->asString() == QLatin1String("2");
}

// The base builds the declared controls, the constructor moves the SPED ones into a box of their
// own, showEvent decides whether that box is seen, and valida asks for its fields under the same
// sped_fiscal test. Changing the test in one place alone would demand fields the user cannot see.
class Tfrmcad_plano_contas : public catalogos::ComChaveMascarada<forms::JanelaCadastro> {
public:
    // Positions left empty are stored as blanks, so the code keeps its place in the tree.
    Tfrmcad_plano_contas(forms::DeclaracaoCadastro d, QWidget* pai)
        : ComChaveMascarada(kMascara, QStringLiteral("##.##.##.##.###"), std::move(d), pai) {
        auto* analitica = static_cast<QLineEdit*>(controle(QStringLiteral("edtcodigo_conta_analitica")));
        // Six groups, one more than the key: 2+2+2+2+3+3 digits and 5 points make 19 characters,
        // within the maximum of 20 declared for the field. In a Qt mask "#" marks an optional
        // position, so a partly filled code can be left.
        analitica->setInputMask(QStringLiteral("##.##.##.##.###.###;_"));
        ui::marcaCodigoMascarado(analitica);
        sped_ = new QGroupBox(QStringLiteral("Dados Adicionais da Contabilidade ( SPED FISCAL )"), this);
        sped_->setObjectName(QStringLiteral("gbsped"));
        auto* l = new QVBoxLayout(sped_);
        // The controls already exist in the form; adding them to this layout takes them over into
        // the box. A label is added before its control so that it stands above it, and a control
        // without a label is moved alone.
        for (const char* nome : kSped) {
            const QString n = QLatin1String(nome);
            if (auto* r = formulario().rotulo(n)) {
                l->addWidget(r);
            }
            l->addWidget(controle(n));
        }
        // The index count - 1 puts the box just before the last item of the form's layout, which
        // stays last.
        formulario().layout()->insertWidget(formulario().layout()->count() - 1, sped_);
    }

protected:
    void showEvent(QShowEvent* e) override {
        // Asked again at each showing, so the box follows the company dataset as it is then, not
        // as it was when the window was built.
        sped_->setVisible(sped_fiscal());
        forms::JanelaCadastro::showEvent(e);
    }
    // The checks run from the general to the particular and stop at the first failure: description
    // and level for any account, the entry kind for detail accounts, the accountant's data for
    // detail accounts under SPED.
    void valida() override {
        auto& ds = dataSet();
        // Returns normally just when the field is filled; otherwise it focuses the named control
        // and throws, so the lines after a call can count on the value.
        const auto exige = [&](const char* campo, const QString& rotulo, const char* nome) {
            if (verifica_campo_nao_informado(ds.fieldByName(campo).asString(), rotulo)) {
                controle(QLatin1String(nome))->setFocus();
                throw Abort();
            }
        };
        exige("DESCRICAO", QStringLiteral("Descrição do Plano de Contas"), "edtdescricao");
        exige("TIPO", QStringLiteral("Nível do Plano de Contas"), "cbtipo");
        // A group account needs nothing more. The text compared must stay equal to the item of the
        // "cbtipo" combo, accent included, or detail accounts would leave here unchecked.
        if (ds.fieldByName("TIPO").asString() != QStringLiteral("Analítico")) {
            return;
        }
        exige("TIPO_LANCAMENTO_FINANCEIRO", QStringLiteral("Lançamento Financeiro"), "cbtipo_lancamento_financeiro");
        if (!sped_fiscal()) {
            return;
        }
        auto* data = static_cast<QLineEdit*>(controle(QStringLiteral("edtdata_inclusao_alteracao")));
        // The typed text is read instead of the field, so an empty date and one that cannot be
        // read are refused with the same message.
        if (!ui::leData(data->text().trimmed())) {
            data->setFocus();
            mostra_mensagem(QStringLiteral("Data da Inclusão / Alteração não Informado ou Inválido. Verifique..."));
            throw Abort();
        }
        exige("CODIGO_NATUREZA_CONTA", QStringLiteral("Código da Natureza da Conta"), "cbcodigo_natureza_conta");
        exige("NIVEL_CONTA_ANALITICA", QStringLiteral("Nível da Conta Analítica"), "edtnivel_conta_analitica");
        // The mask's points remain in a code with no digits, so a plain test for empty text could
        // pass it; at least one digit is asked for.
        if (!temDigito(ds.fieldByName("CODIGO_CONTA_ANALITICA").asString())) {
            // The empty string is passed on purpose, to get the usual message for a field not
            // informed.
            verifica_campo_nao_informado(QString(), QStringLiteral("Código da Conta Analítica"));
            controle(QStringLiteral("edtcodigo_conta_analitica"))->setFocus();
            throw Abort();
        }
        exige("NOME_CONTA_ANALITICA", QStringLiteral("Nome da Conta Analítica"), "edtnome_conta_analitica");
    }

private:
    QGroupBox* sped_ = nullptr;
};

}  // namespace

catalogos::Membro membro_plano_contas() {
    catalogos::Membro m;
    auto& d = m.cadastro;
    d.tela = QStringLiteral("frmcad_plano_contas");
    d.titulo = QStringLiteral("Cadastro do Plano de Contas");
    d.tela_consulta = QStringLiteral("frmcons_plano_contas");
    d.tabela = "CAD_PLANO_CONTAS";
    d.por_empresa = true;
    d.chave = forms::FonteChave::Texto;
    // The width of the mask ##.##.##.##.###: 11 digits and 4 points make 15. The lookup's prompt
    // size below has to agree.
    d.largura_chave = 15;
    d.rotulo_chave_vazia = QStringLiteral("Código do Plano de Contas");
    d.descricao = ui::edit("edtdescricao", QStringLiteral("Descrição do Plano de Contas"), "DESCRICAO", 407)
                      .maiusculas()
                      .obrigatorio()
                      .maximo(50);
    // The empty first item of two of the combos lets a group account leave them blank; valida is
    // what demands them where they apply.
    d.extras = {
        ui::combo("cbtipo", QStringLiteral("Nível"), "TIPO", 150,
                  {QStringLiteral("Sintético"), QStringLiteral("Analítico")})
            .obrigatorio(),
        ui::combo("cbtipo_lancamento_financeiro", QStringLiteral("Lancto Financeiro"), "TIPO_LANCAMENTO_FINANCEIRO", 150,
                  {QString(), QStringLiteral("Despesa"), QStringLiteral("Investimento"), QStringLiteral("Receita")}),
        ui::edit("edtdata_inclusao_alteracao", QStringLiteral("Inclusão / Alteração"), "DATA_INCLUSAO_ALTERACAO", 95),
        ui::combo("cbcodigo_natureza_conta", QStringLiteral("Código da Natureza da Conta"), "CODIGO_NATUREZA_CONTA", 250,
                  {QString(), QStringLiteral("01 - Contas de Ativo"), QStringLiteral("02 - Contas de Passivo"),
                   QStringLiteral("03 - Patrimônio Líquido"), QStringLiteral("04 - Contas de Resultado"),
                   QStringLiteral("05 - Contas de Compensação"), QStringLiteral("09 - Outras")}),
        ui::edit("edtnivel_conta_analitica", QStringLiteral("Nível da Conta"), "NIVEL_CONTA_ANALITICA", 60),
        ui::edit("edtcodigo_conta_analitica", QStringLiteral("Cód. Conta Analítica"), "CODIGO_CONTA_ANALITICA", 150)
            .maximo(20),
        ui::edit("edtnome_conta_analitica", QStringLiteral("Nome da Conta Analítica / Grupo de Contas"),
                 "NOME_CONTA_ANALITICA", 407)
            .maiusculas()
            .maximo(60),
    };
    d.rotulo_vazio = QStringLiteral("Descrição do Plano de Contas");
    d.pergunta_exclusao = QStringLiteral("Desejas Realmente Excluir o Plano de Contas");
    d.item_exclusao = QStringLiteral("Plano de Contas");
    d.mensagem_inexistente = QStringLiteral("Cadastro do Plano de Contas não Informado ou Inexistente. Verifique...");
    // Built after the last change to d, because the lambda keeps its own copy and each window is
    // made from that copy.
    m.fabrica_cadastro = [d](QWidget* pai) -> std::unique_ptr<QDialog> {
        return std::make_unique<Tfrmcad_plano_contas>(d, pai);
    };

    auto& c = m.consulta;
    c.tela = d.tela_consulta;
    c.titulo = QStringLiteral("Consulta do Plano de Contas");
    c.tabela = d.tabela;
    c.por_empresa = true;
    c.chave_texto = true;
    c.titulo_descricao = QStringLiteral("Descrição do Plano de Contas");
    // Each column named here has to be in the select list below; a column added to one needs
    // adding to the other.
    c.colunas = {{"CADASTRO", QStringLiteral("Cadastro"), 85},
                 {"DESCRICAO", c.titulo_descricao, 300},
                 {"INATIVO", QStringLiteral("Inativo"), 0, false},
                 {"TIPO", QStringLiteral("Nível"), 70},
                 {"TIPO_LANCAMENTO_FINANCEIRO", QStringLiteral("Lancto Financeiro"), 100},
                 {"CODIGO_CONTABIL", QStringLiteral("Cód. Contábil"), 80}};
    c.selecao = "SELECT CADASTRO, DESCRICAO, INATIVO, TIPO, TIPO_LANCAMENTO_FINANCEIRO, CODIGO_CONTABIL "
                "FROM CAD_PLANO_CONTAS";
    c.minimo_registros = 19;
    c.tipo_prompt_codigo = kMascara;
    c.tamanho_prompt_codigo = 15;
    return m;
}

}  // namespace zx::financeiro
