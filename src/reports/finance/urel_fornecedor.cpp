/*
 * Prints the supplier list from CAD_PESSOA, with the city and state of each supplier joined in.
 * The filter window is declared by declaracao_fornecedor; monta_membro adds the conditions,
 * consulta puts them after the SELECT and picks the order, and leiaute places the columns. The
 * layout finds its data by the aliases of kSelecao, so an alias has to change in both places.
 */
#include "app/registro_telas.h"
#include "reports/finance/relatorio_pessoas.h"
#include "reports/finance/telas_relatorios_financeiros.h"

#include <QDialog>

#include <memory>
#include <string>

namespace zx::relatorios_financeiros {
namespace relatorio_fornecedor {

using report::Align;

const QString kTela = QStringLiteral("frmrel_fornecedor");
const QString kTitulo = QStringLiteral("Relatório dos Fornecedores");

// The joins are outer, so a supplier without a registered city is kept, with CI_NOME and CI_ESTADO
// null. The text has no WHERE and no final line break: the filter has to bring the first, and
// consulta adds the second.
const char* const kSelecao =
    R"sql( SELECT FO.CADASTRO FO_CADASTRO, FO.NOME FO_NOME, FO.FANTASIA FO_FANTASIA, FO.ENDERECO FO_ENDERECO, FO.BAIRRO
        FO_BAIRRO, FO.CEP FO_CEP, FO.CIDADE FO_CIDADE, CI.NOME CI_NOME, CI.ESTADO CI_ESTADO, FO.CNPJ_CPF
        FO_CNPJ_CPF, FO.IE_RG FO_IE_RG, FO.FONE_01 FO_FONE_01
 FROM CAD_PESSOA FO
 LEFT OUTER JOIN CAD_CIDADE CI ON(CI.CADASTRO = FO.CIDADE)
 LEFT OUTER JOIN CAD_ALIQUOTA_ICMS_ESTADO ES ON(ES.ESTADO = CI.ESTADO))sql";

// The values go by position, and the first is the alias CAD_PESSOA has in kSelecao. kTitulo must
// stay defined above, because objects at namespace scope are initialised in the order they are
// written.
const PessoasRelatorio kFornecedores{QStringLiteral("FO"),
                                     QStringLiteral("fornecedor"),
                                     QStringLiteral("Fornecedor"),
                                     QStringLiteral("Fornecedores"),
                                     QStringLiteral("FOR_INATIVO"),
                                     kTitulo,
                                     true};

forms::DeclaracaoRelatorio declaracao_fornecedor() {
    forms::DeclaracaoRelatorio d =
        declaracao_pessoas(kFornecedores, QStringLiteral("TIPO_FORNECEDOR"),
                           {{QStringLiteral("cblistar_endereco_completo"),
                             QStringLiteral("Endereço, Bairro, e Cidade"), false}},
                           {});
    d.tela = kTela;
    return d;
}

class Tfrmrel_fornecedor : public JanelaPessoas {
public:
    explicit Tfrmrel_fornecedor(QWidget* pai)
        : JanelaPessoas(declaracao_fornecedor(), kFornecedores, pai) {}

protected:
    void monta_membro(QString& filtro) override {
        monta_status(filtro);
        monta_tipos_pessoa(filtro);
    }

    std::string consulta(const std::string& filtro) const override {
        std::string sql = std::string(kSelecao) + "\n" + filtro;
        if (por_cidade()) {
            // Grouped by city the trade name is no order: city, then name or code.
            return sql + ordem_cidade();
        }
        // The code wins over the trade name if both are ticked, and with neither the list goes by
        // name. Suppliers sharing a trade name are put in order by FO.NOME.
        return sql + (marcada(QStringLiteral("cbordenar_cadastro")) ? "\n ORDER BY FO.CADASTRO"
                      : marcada(QStringLiteral("cbordenar_fantasia"))
                          ? "\n ORDER BY FO.FANTASIA, FO.NOME"
                          : "\n ORDER BY FO.NOME");
    }

    LeiautePessoas leiaute(bool cidade, bool endereco) const override {
        LeiautePessoas l;
        l.linha = {{QStringLiteral("Cadastro"), "FO_CADASTRO", 50, Align::Right},
                   {QStringLiteral("Razão Social / Nome do Fornecedor"), "FO_NOME", 215},
                   {QStringLiteral("Fantasia / Sobrenome"), "FO_FANTASIA", 160},
                   {QStringLiteral("Cnpj / Cpf"), "FO_CNPJ_CPF", 110},
                   {QStringLiteral("IE / RG"), "FO_IE_RG", 95},
                   {QStringLiteral("Fone 01"), "FO_FONE_01", 85}};
        if (endereco) {
            l.segunda_linha = {{QStringLiteral("Endereço"), "FO_ENDERECO", 270},
                               {QStringLiteral("Bairro"), "FO_BAIRRO", 170}};
            // When the caller says the page goes by city, the second line keeps to address and
            // district, 270 + 170 = 440 wide; otherwise the city brings it to 640.
            if (!cidade) {
                l.segunda_linha.push_back({QStringLiteral("Cidade"), "CI_NOME", 200});
            }
        }
        return l;
    }
};

}  // namespace relatorio_fornecedor

void registra_fornecedor() {
    using namespace relatorio_fornecedor;
    registerScreen(kTela, kTitulo, [](QWidget* pai) -> std::unique_ptr<QDialog> {
        return std::make_unique<Tfrmrel_fornecedor>(pai);
    });
}

}  // namespace zx::relatorios_financeiros
