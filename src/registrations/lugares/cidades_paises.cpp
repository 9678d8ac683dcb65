// Countries and cities. A city names its state and its country; a city abroad has the state
// "EX" and only a city abroad has it.

#include "registrations/lugares/lugares.h"
#include "registrations/lugares/linha_codigo.h"

#include "common/mensagens.h"
#include "forms/campo_codigo.h"
#include "platform/ui/abort.h"
#include "platform/ui/formulario.h"

#include <QDialog>
#include <QLineEdit>
#include <QToolButton>

namespace zx::lugares {
namespace {

// Compared with the row's PAIS to decide which side of the EX rule a city falls on.
constexpr int kBrasil = 1058;

// Adds to the generic registration window a country code with its name beside it, and the rule
// that ties state to country. It is created by the factory that membro_cidade stores.
class Tfrmcad_cidade : public forms::JanelaCadastro {
public:
    Tfrmcad_cidade(forms::DeclaracaoCadastro d, QWidget* pai) : forms::JanelaCadastro(std::move(d), pai) {
        // The country's name comes with the row and is never written back.
        dataSet().close();
        // The outer join keeps a city whose PAIS is empty or matches no country; an inner join
        // would return no row for it.
        provider().setSql(
            "SELECT C.CADASTRO, C.NOME, C.INATIVO, C.ESTADO, C.PAIS, P.NOME AS NOME_PAIS "
            "FROM CAD_CIDADE C LEFT OUTER JOIN CAD_PAIS P ON P.CADASTRO = C.PAIS WHERE C.CADASTRO = :CADASTRO");
        dataSet().open();

        auto* edtpais = static_cast<QLineEdit*>(controle(QStringLiteral("edtpais")));
        // The last argument is the box that follows in the tab order once the country's name has
        // been put in.
        QToolButton* sbpais = linha_codigo_nome(
            this, formulario(), QStringLiteral("edtpais"), "sbpais",
            {ui::edit("edtnome_pais", QStringLiteral("Nome do País"), "NOME_PAIS", 300)},
            controle(QStringLiteral("cbinativo")));

        forms::Catalogo paises{QStringLiteral("frmcad_pais"), QStringLiteral("frmcons_pais"), "CAD_PAIS", "NOME"};
        // Whether the code may be edited is asked of emAlteracao at the time, not fixed here.
        new forms::CampoCodigo(this, edtpais, sbpais, dataSet(), "PAIS", "NOME_PAIS", paises,
                               [this] { return emAlteracao(); });
    }

protected:
    // Takes the required fields first, in the order name, state, country, and a missing one ends
    // it through Abort. The pair rule comes last because it needs both state and country filled.
    void valida() override {
        auto& ds = dataSet();
        const auto exige = [&](const char* campo, const char* nome, const QString& rotulo) {
            if (verifica_campo_nao_informado(ds.fieldByName(campo).asString(), rotulo)) {
                controle(QString::fromLatin1(nome))->setFocus();
                throw Abort();
            }
        };
        exige("NOME", "edtnome", QStringLiteral("Nome da Cidade"));
        exige("ESTADO", "cbestado", QStringLiteral("Estado da Cidade"));
        exige("PAIS", "edtpais", QStringLiteral("País da Cidade"));
        const bool exterior = ds.fieldByName("ESTADO").asString().trimmed() == QLatin1String("EX");
        const bool brasil = ds.fieldByName("PAIS").asInteger() == kBrasil;
        // EX with country 1058 is refused here and SP with any other country is refused below; SP
        // with 1058 and EX with another country pass.
        if (brasil && exterior) {
            controle(QStringLiteral("cbestado"))->setFocus();
            mostra_mensagem(QStringLiteral("O Estado \"EX\" somente é Utilizado para Cidades que Residem Fora do País "
                                           "\"Brasil\". Verifique..."),
                            true);
        }
        if (!brasil && !exterior) {
            controle(QStringLiteral("cbestado"))->setFocus();
            mostra_mensagem(QStringLiteral("Para Cidades que Residem fora do País \"Brasil\", utiliza somente o Estado "
                                           "\"EX\". Verifique..."),
                            true);
        }
    }
};

}  // namespace

// Sets no fabrica_cadastro, since countries have no window class of their own here.
catalogos::Membro membro_pais() {
    catalogos::Membro m;
    auto& d = m.cadastro;
    d.tela = QStringLiteral("frmcad_pais");
    d.titulo = QStringLiteral("Cadastro dos Países");
    d.tela_consulta = QStringLiteral("frmcons_pais");
    d.tabela = "CAD_PAIS";
    d.chave = forms::FonteChave::MaiorMaisUm;
    d.descricao = ui::edit("edtnome", QStringLiteral("Nome do País"), "NOME", 407).maiusculas().obrigatorio().maximo(50);
    d.rotulo_vazio = QStringLiteral("Nome do País");
    d.pergunta_exclusao = QStringLiteral("Desejas Realmente Excluir o País");
    d.item_exclusao = QStringLiteral("País");
    d.mensagem_inexistente = QStringLiteral("Cadastro do País não Informado ou Inexistente. Verifique...");

    auto& c = m.consulta;
    c.tela = d.tela_consulta;
    c.titulo = QStringLiteral("Consulta dos Países");
    c.tabela = d.tabela;
    c.campo_descricao = "NOME";
    c.titulo_descricao = QStringLiteral("Nome do País");
    c.rotulo_pesquisa = QStringLiteral("Pesquisar pelo Nome ( F2 )");
    return m;
}

catalogos::Membro membro_cidade() {
    catalogos::Membro m;
    auto& d = m.cadastro;
    d.tela = QStringLiteral("frmcad_cidade");
    d.titulo = QStringLiteral("Cadastro das Cidades");
    d.tela_consulta = QStringLiteral("frmcons_cidade");
    d.tabela = "CAD_CIDADE";
    d.chave = forms::FonteChave::MaiorMaisUm;
    d.origem_servidor = true;
    d.descricao =
        ui::edit("edtnome", QStringLiteral("Nome da Cidade"), "NOME", 407).maiusculas().obrigatorio().maximo(50);
    // EX stands among the states because the rule in valida needs it to be selectable for cities
    // abroad.
    const QStringList estados{
        QStringLiteral("AC"), QStringLiteral("AL"), QStringLiteral("AM"), QStringLiteral("AP"), QStringLiteral("BA"),
        QStringLiteral("CE"), QStringLiteral("DF"), QStringLiteral("ES"), QStringLiteral("EX"), QStringLiteral("GO"),
        QStringLiteral("MA"), QStringLiteral("MG"), QStringLiteral("MS"), QStringLiteral("MT"), QStringLiteral("PA"),
        QStringLiteral("PB"), QStringLiteral("PE"), QStringLiteral("PI"), QStringLiteral("PR"), QStringLiteral("RJ"),
        QStringLiteral("RN"), QStringLiteral("RO"), QStringLiteral("RR"), QStringLiteral("RS"), QStringLiteral("SC"),
        QStringLiteral("SE"), QStringLiteral("SP"), QStringLiteral("TO")};
    d.extras = {ui::combo("cbestado", QStringLiteral("Estado"), "ESTADO", 60, estados).obrigatorio(),
                ui::edit("edtpais", QStringLiteral("País"), "PAIS", 80).obrigatorio()};
    d.pergunta_exclusao = QStringLiteral("Deseja Realmente Excluir a Cidade de");
    d.item_exclusao = QStringLiteral("Cidade");
    d.mensagem_inexistente = QStringLiteral("Cadastro da Cidade não Informado ou Inexistente. Verifique...");
    // The lambda holds its own copy of d, taken at this point: anything set on d after this line
    // would not reach the window.
    m.fabrica_cadastro = [d](QWidget* pai) -> std::unique_ptr<QDialog> {
        return std::make_unique<Tfrmcad_cidade>(d, pai);
    };

    auto& c = m.consulta;
    c.tela = d.tela_consulta;
    c.titulo = QStringLiteral("Consulta das Cidades");
    c.tabela = d.tabela;
    c.campo_descricao = "NOME";
    c.titulo_descricao = QStringLiteral("Nome da Cidade");
    c.rotulo_pesquisa = QStringLiteral("Pesquisar pelo Nome ( F2 )");
    c.colunas_adicionais = {{"ESTADO", QStringLiteral("Estado"), 50}};
    c.frente_caixa = true;
    return m;
}

std::vector<catalogos::Membro> membros() {
    return {membro_pais(), membro_cidade()};
}

}  // namespace zx::lugares
