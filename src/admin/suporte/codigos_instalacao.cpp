/*
 * Gives each installation its own codes: a fixed table ties every code to a key of the ini file
 * and a default, and the readers return the value as text, as one number or as a list. The text
 * reader is the base of the others, which split or convert what it returns. A value that should be
 * a number and is not raises an error naming the key, the file and the text found.
 */
#include "admin/suporte/codigos_instalacao.h"

#include "common/arquivo_ini.h"
#include "common/configuracao_inicial.h"

#include <stdexcept>

namespace zx::admin::suporte {

namespace codigos_instalacao_ini {

// The error message in `inteiro` spells this section name out itself, so a change here has to be
// made there too.
const QString kSecao = QStringLiteral("Suporte");

// Finds the row by its code, not by position. An enumerator without a row is a programming mistake
// and throws logic_error, unlike a bad value in the file, which throws runtime_error. The
// reference stays valid because the table is static.
const DefinicaoCodigoInstalacao& definicao(CodigoInstalacao codigo) {
    for (const DefinicaoCodigoInstalacao& d : tabela_codigos_instalacao()) {
        if (d.codigo == codigo) {
            return d;
        }
    }
    throw std::logic_error("código da instalação sem definição");
}

// Accepts only text that is a whole int: "152" gives 152, while "15a", "5;6277" and 2147483648,
// one above the largest int, all throw. No default replaces a bad value, so a typing slip in the
// file cannot silently select another person or supplier.
int inteiro(const DefinicaoCodigoInstalacao& d, const QString& texto) {
    bool ok = false;
    const int valor = texto.toInt(&ok);
    if (!ok) {
        throw std::runtime_error(
            QStringLiteral("A chave %1 da seção [Suporte] do arquivo %2 não é um código "
                           "válido (\"%3\"). Verifique...")
                .arg(QLatin1String(d.chave), caminho_arquivo_ini(), texto)
                .toStdString());
    }
    return valor;
}

}  // namespace codigos_instalacao_ini

// Built on the first call and then shared. A new enumerator needs a row here, or the first read of
// it throws.
const std::vector<DefinicaoCodigoInstalacao>& tabela_codigos_instalacao() {
    using C = CodigoInstalacao;
    // Each row holds the code, the ini key, the default as text and a description. Row order has
    // no effect, but if a code appeared twice the first row would win. Defaults go through the
    // same conversion as values from the file, so a list default such as "5;6277" has to be read
    // with the list functions. Renaming a key makes installations that already set it fall back to
    // the default.
    static const std::vector<DefinicaoCodigoInstalacao> tabela = {
        {C::ParceiroB2W, "Parceiro_B2W", "152", "marketplace B2W (pessoa)"},
        {C::ParceiroMobly, "Parceiro_Mobly", "314", "marketplace Mobly (pessoa)"},
        {C::ParceiroCNova, "Parceiro_CNova", "1906", "marketplace CNova (pessoa)"},
        {C::ParceiroMagazineLuiza, "Parceiro_Magazine_Luiza", "36275",
         "marketplace Magazine Luiza (pessoa)"},
        {C::TransportadoraFiliaisCidadeCep, "Transportadora_Filiais_Cidade_CEP", "60",
         "transportadora das siglas de filiais por cidade e por faixa de CEP e das notas entregues "
         "por arquivo"},
        {C::TransportadoraFiliaisAtualiza, "Transportadora_Filiais_Atualiza", "327",
         "transportadora das siglas de filiais incluídas ou alteradas por cidade"},
        {C::TransportadoraFiliaisCidade, "Transportadora_Filiais_Cidade", "1507",
         "transportadora das siglas de filiais incluídas por cidade"},
        {C::SerieNotaEntregaTransportadora, "Serie_Nota_Entrega_Transportadora", "1",
         "série das notas de venda baixadas pelo arquivo de entregas da transportadora"},
        {C::FornecedorVolumes, "Fornecedor_Volumes", "5",
         "fornecedor dos volumes, pesos e cubagem lidos da planilha do fabricante"},
        {C::FabricanteVolumesColunas, "Fabricante_Volumes_Colunas", "0",
         "fabricante cuja planilha traz os volumes em pares de colunas (dá o nome no menu)"},
        {C::FornecedorPrecoCusto1, "Fornecedor_Preco_Custo_1", "16",
         "primeiro fornecedor do preço de custo por planilha"},
        {C::FornecedorPrecoCusto2, "Fornecedor_Preco_Custo_2", "45",
         "segundo fornecedor do preço de custo por planilha"},
        {C::FornecedorColchoes, "Fornecedor_Colchoes", "64",
         "fornecedor dos colchões (tamanho do colchão)"},
        {C::FornecedorMdfMdp, "Fornecedor_MDF_MDP", "1905",
         "fornecedor cujo material MDF passa a MDP"},
        {C::FornecedoresSemPrecoMarketplace, "Fornecedores_Sem_Preco_Marketplace", "5;6277",
         "fornecedores cujos produtos a planilha de preços do marketplace não altera"},
        {C::FornecedoresEletrodomesticos, "Fornecedores_Eletrodomesticos",
         "7068;8825;7351;6961;10884", "grupo dos fornecedores de eletrodomésticos"},
        {C::FornecedoresEletrodomesticosCozinha, "Fornecedores_Eletrodomesticos_Cozinha",
         "6961;7068", "eletrodomésticos de indicação de uso \"Cozinha\""},
        {C::FornecedoresEletrodomesticosQuartoBebe, "Fornecedores_Eletrodomesticos_Quarto_Bebe",
         "7351", "eletrodomésticos de indicação de uso \"Quarto de bebê\""},
        {C::ProdutoLimiteValidacaoB2W, "Produto_Limite_Validacao_B2W", "5519",
         "primeiro código de produto procurado pelo código, não pela referência, na validação da "
         "B2W"},
        {C::ReferenciasColchao, "Referencias_Colchao",
         "12045;12776;12777;11747;12778;12779;2521;11880;12811;11881;12807;1123;12814;1242;12789;"
         "1252;12788;"
         "1272;5043;12809;8882;12821;11539;12810;11540;12822;11541;12808;10281;10308;12815;12816;"
         "10283;10309;"
         "12799;12800;10284;10310;12794;12795;10286;10311;12817;12818;10312;12802;12803;10288;"
         "10637;10639;"
         "12792;12793;10186;12806;10188;10340;12819;12824;10189;10337;12820;12825;11330;12805;"
         "11542;12804;"
         "1470;12812;10335;12813;7363;12782;12783;12784;12785;11471;12780;12781;11521;11529;12786;"
         "12787",
         "referências dos colchões que recebem o tamanho"},
        {C::ReferenciasColchao150x70, "Referencias_Colchao_150x70",
         "5043;12809;8882;12821;11539;12810;11540;12822;11541;12808",
         "colchões de 150 x 70 cm (os demais 188 x 88 cm)"},
        // No shop is chosen until one sets its own number (punctuated, as CAD_EMPRESA keeps it).
        {C::CnpjSubstituicaoTributaria, "CNPJ_Substituicao_Tributaria", "",
         "CNPJ da empresa cujos itens de compra com substituição tributária têm o CFOP corrigido"},
    };
    return tabela;
}

// Builds the reader anew on each call and keeps no value here. The key is taken as Latin-1 and the
// default as UTF-8, so keys should stay plain ASCII. Blanks around the value are removed, which
// the number conversion and the list reader both build on.
QString codigo_instalacao_texto(CodigoInstalacao codigo) {
    const DefinicaoCodigoInstalacao& d = codigos_instalacao_ini::definicao(codigo);
    const QString padrao = QString::fromUtf8(d.padrao);
    return ArquivoIni(caminho_arquivo_ini())
        .le(codigos_instalacao_ini::kSecao, QLatin1String(d.chave), padrao)
        .trimmed();
}

// For codes that hold a single number. A value with a ";" in it is refused, not cut to its first
// item.
int codigo_instalacao(CodigoInstalacao codigo) {
    return codigos_instalacao_ini::inteiro(codigos_instalacao_ini::definicao(codigo),
                                           codigo_instalacao_texto(codigo));
}

// Splits on ";" and drops blank items: "5; ;6277;" gives "5" and "6277". The empty piece after the
// last ";" is skipped by the split, and the one holding a space by the trim test. Order and
// duplicates are kept, and nothing checks that the items are numbers, so it also serves lists of
// references.
QStringList lista_codigo_instalacao(CodigoInstalacao codigo) {
    QStringList itens;
    for (const QString& item :
         codigo_instalacao_texto(codigo).split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        if (!item.trimmed().isEmpty()) {
            itens << item.trimmed();
        }
    }
    return itens;
}

// One bad item fails the whole list: "7351;abc" throws with "abc" in the message and no partial
// list is returned. A value with no items gives an empty vector without an error, so callers have
// to handle an empty list.
std::vector<int> lista_codigo_instalacao_inteiros(CodigoInstalacao codigo) {
    const DefinicaoCodigoInstalacao& d = codigos_instalacao_ini::definicao(codigo);
    std::vector<int> valores;
    for (const QString& item : lista_codigo_instalacao(codigo)) {
        valores.push_back(codigos_instalacao_ini::inteiro(d, item));
    }
    return valores;
}

}  // namespace zx::admin::suporte
