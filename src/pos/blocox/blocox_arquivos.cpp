/*
 * Builds the Z reduction and stock documents element by element through the generator that each
 * builder inherits. Both follow the same path: open the common frame, write the taxpayer and
 * program identification from the owning component, write their own data, then close the frame,
 * which also produces the final text and the signature. The configured version decides which
 * elements a line carries, and it is read at the start of each build. The component's records and
 * the builder's fields must therefore be filled before GerarXML. Element order is the order of the
 * calls.
 */
#include "pos/blocox/blocox_arquivos.h"

#include <cstdlib>

#include "fiscal/xml/datahora.h"
#include "pos/blocox/blocox_componente.h"

namespace zx::pos::blocox {

namespace arquivos_blocox {

// A money total as the authority keeps it: its cents as digits, zero-filled to `digitos`; a
// negative total loses its sign.
std::string DigitosDoValor(double valor) {
    // Two fixed decimals make the last two digits the cents: 1234.5 is formatted "1234.50" and
    // leaves "123450", and -3 leaves "300". Formatting with fewer decimals would shift the amount.
    std::string s = FormataNumeroBlocoX(valor, 2), digitos;
    for (char c : s)
        if (c >= '0' && c <= '9')
            digitos += c;
    return digitos;
}

}  // namespace arquivos_blocox

namespace arquivos_blocox {

// The elements of one line of a Z reduction's totaliser.
void GravaLinhaReducaoZ(fiscal::TGerador& g, const TZxBlocoX_Produto& p, bool servico,
                        TVersaoER versao) {
    // The same flag picks the opening and the closing name, so both must change together or the
    // element would not be balanced.
    g.GravaGrupo(servico ? "Servico" : "Produto");
    auto texto = [&g](const char* tag, const std::string& v, int max) {
        // The minimum of 0 lets a line without, say, a CEST through; the element is still written,
        // only empty.
        g.GravaCampo(fiscal::fcTexto, "", tag, 0, max, 1, v, "", true);
    };
    auto numero = [&g](const char* tag, double v, int casas) {
        // Numbers go in as finished text, so the generator receives the point and the decimals
        // already fixed.
        g.GravaCampo(fiscal::fcTexto, "", tag, 1, 20, 1, FormataNumeroBlocoX(v, casas), "", true);
    };
    texto("Descricao", p.Descricao, 120);
    if (versao == erv0204) {
        texto("Codigo", p.Codigo.CodigoProprio, 14);
        texto("CodigoTipo", TipoCodigoParaTexto(p.Codigo.Tipo), 7);
    } else {
        // A service has no GTIN, CEST or NCM elements at all, while a product writes all three
        // even when they are empty.
        if (!servico) {
            texto("CodigoGTIN", p.Codigo.CodigoGTIN, 14);
            texto("CodigoCEST", p.Codigo.CodigoCEST, 7);
            texto("CodigoNCMSH", p.Codigo.CodigoNCMSH, 8);
        }
        texto("CodigoProprio", p.Codigo.CodigoProprio, 60);
    }
    // Services take two decimals and products three: 1.5 becomes "1.50" for a service and "1.500"
    // for a product.
    numero("Quantidade", p.Quantidade, servico ? 2 : 3);
    texto("Unidade", p.Unidade, 6);
    if (versao == erv0204) {
        numero("ValorUnitario", p.ValorTotalLiquido, 2);
    } else {
        numero("ValorDesconto", p.ValorDesconto, 2);
        numero("ValorAcrescimo", p.ValorAcrescimo, 2);
        numero("ValorCancelamento", p.ValorCancelamento, 2);
        numero("ValorTotalLiquido", p.ValorTotalLiquido, 2);
    }
    g.GravaGrupo(servico ? "/Servico" : "/Produto");
}

}  // namespace arquivos_blocox

void TZxBlocoX_ReducaoZ::GerarXML(bool Assinar) {
    const TVersaoER versao = Owner().Configuracoes().VersaoER;
    fiscal::TGerador& g = Gerador;
    IniciaDocumento("ReducaoZ");
    GravaEstabelecimento();
    GravaPafEcf();
    g.GravaGrupo("Ecf");
    GravaTexto("NumeroFabricacao", Owner().ECF.NumeroFabricacao, 1, 20);
    g.GravaGrupo("DadosReducaoZ");
    g.GravaCampo(fiscal::fcTexto, "", "DataReferencia", 10, 10, 1,
                 fiscal::FormataDataXML(DataReferencia), "", true);
    if (versao == erv0205)
        g.GravaCampo(fiscal::fcTexto, "", "DataHoraEmissao", 19, 19, 1,
                     fiscal::FormataDataHoraXML(DataHoraEmissao), "", true);
    g.GravaCampo(fiscal::fcInteiro, "", "CRZ", 4, 4, 1, CRZ, "", true);
    // Used as both the minimum and the maximum, so the field has one exact width, either 9 or 6.
    const int digitosCOO = TamanhoCOO == 1 ? 9 : 6;
    g.GravaCampo(fiscal::fcInteiro, "", "COO", digitosCOO, digitosCOO, 1, COO, "", true);
    g.GravaCampo(fiscal::fcInteiro, "", "CRO", 3, 3, 1, CRO, "", true);
    // The digits have no point, so the value reaches the generator as a count of cents.
    g.GravaCampo(fiscal::fcTextoNumerico, "", "VendaBrutaDiaria", 14, 14, 1,
                 arquivos_blocox::DigitosDoValor(VendaBrutaDiaria), "", true);
    g.GravaCampo(fiscal::fcTextoNumerico, "", "GT", 18, 18, 1, arquivos_blocox::DigitosDoValor(GT),
                 "", true);
    // With no totalisers the whole group is left out, but a totaliser without lines still gets its
    // ProdutosServicos element.
    if (!Totalizadores.empty()) {
        g.GravaGrupo("TotalizadoresParciais");
        for (const TZxBlocoX_Totalizador& t : Totalizadores) {
            g.GravaGrupo("TotalizadorParcial");
            GravaTexto("Nome", t.Nome, 1, 7);
            GravaNumero("Valor", t.Valor, 2, 1, 11);
            g.GravaGrupo("ProdutosServicos");
            for (const TZxBlocoX_Produto& p : t.Produtos)
                arquivos_blocox::GravaLinhaReducaoZ(g, p, false, versao);
            // A service is a TZxBlocoX_Produto by inheritance, so the same writer takes it. All
            // products of a totaliser come before its services.
            for (const TZxBlocoX_Servico& s : t.Servicos)
                arquivos_blocox::GravaLinhaReducaoZ(g, s, true, versao);
            g.GravaGrupo("/ProdutosServicos");
            g.GravaGrupo("/TotalizadorParcial");
        }
        g.GravaGrupo("/TotalizadoresParciais");
    }
    g.GravaGrupo("/DadosReducaoZ");
    g.GravaGrupo("/Ecf");
    ConcluiDocumento("ReducaoZ", Assinar);
}

void TZxBlocoX_ReducaoZ::SaveToFileName(const std::string& NomeArquivo, bool Assinar) {
    // Builds again on each save, so the file holds the fields as they are now, not the result of
    // an earlier GerarXML.
    GerarXML(Assinar);
    GravaNoArquivo(NomeArquivo);
}

void TZxBlocoX_Estoque::GerarXML(bool Assinar) {
    const TVersaoER versao = Owner().Configuracoes().VersaoER;
    fiscal::TGerador& g = Gerador;
    IniciaDocumento("Estoque");
    GravaEstabelecimento();
    GravaPafEcf();
    g.GravaGrupo("DadosEstoque");
    g.GravaCampo(fiscal::fcTexto, "", "DataReferencia", 10, 10, 1,
                 fiscal::FormataDataXML(DataReferencia), "", true);
    // An empty stock still gives a valid frame with its reference date, just without the Produtos
    // group.
    if (!Produtos.empty()) {
        g.GravaGrupo("Produtos");
        for (const TZxBlocoX_Produto& p : Produtos) {
            g.GravaGrupo("Produto");
            GravaTexto("Descricao", p.Descricao, 1, 120);
            if (versao == erv0204) {
                GravaTexto("Codigo", p.Codigo.CodigoProprio, 1, 14);
                GravaTexto("CodigoTipo", TipoCodigoParaTexto(p.Codigo.Tipo), 1, 7);
            } else {
                // Unlike in erv0204, where one code goes out with its type, the four codes here
                // are separate elements. Their minimum of 0 accepts a product that lacks some of
                // them.
                GravaTexto("CodigoGTIN", p.Codigo.CodigoGTIN, 0, 14);
                GravaTexto("CodigoCEST", p.Codigo.CodigoCEST, 0, 7);
                GravaTexto("CodigoNCMSH", p.Codigo.CodigoNCMSH, 0, 8);
                GravaTexto("CodigoProprio", p.Codigo.CodigoProprio, 0, 60);
            }
            // The sign is dropped here and carried by SituacaoEstoque below: -2.5 is written as
            // "2.500" with "Negativo". The two must stay together, or a shortage would read as
            // stock.
            GravaNumero("Quantidade", std::abs(p.Quantidade), 3, 1, 20);
            if (versao == erv0205)
                GravaNumero("QuantidadeTotalAquisicao", p.QuantidadeTotalAquisicao, 3);
            GravaTexto("Unidade", p.Unidade, 1, 6);
            GravaNumero("ValorUnitario", p.ValorUnitario, 3, 1, 20);
            if (versao == erv0205) {
                GravaNumero("ValorTotalAquisicao", p.ValorTotalAquisicao, 2);
                GravaNumero("ValorTotalICMSDebitoFornecedor", p.ValorTotalICMSDebitoFornecedor, 2);
                GravaNumero("ValorBaseCalculoICMSST", p.ValorBaseCalculoICMSST, 2);
                GravaNumero("ValorTotalICMSST", p.ValorTotalICMSST, 2);
            }
            GravaTexto("SituacaoTributaria", SituacaoTributariaParaTexto(p.SituacaoTributaria), 1,
                       25);
            // Items taxed by ICMS or ISSQN show their rate even at zero, as "0.00". Any other item
            // with a zero rate gets an empty element, which the minimum of 0 below allows; a
            // nonzero rate is written whatever the tax situation.
            const bool comAliquota = p.SituacaoTributaria == stTributadoICMS ||
                                     p.SituacaoTributaria == stTributadoISSQN || p.Aliquota != 0;
            GravaTexto("Aliquota", comAliquota ? FormataNumeroBlocoX(p.Aliquota, 2) : std::string(),
                       0, 6);
            GravaTexto("IsArredondado", p.IsArredondado ? "true" : "false", 4, 5);
            GravaTexto("Ippt", IpptParaTexto(p.Ippt), 1, 9);
            // Zero counts as "Positivo"; both words have 8 letters, hence the fixed length.
            GravaTexto("SituacaoEstoque", p.Quantidade >= 0 ? "Positivo" : "Negativo", 8, 8);
            g.GravaGrupo("/Produto");
        }
        g.GravaGrupo("/Produtos");
    }
    g.GravaGrupo("/DadosEstoque");
    ConcluiDocumento("Estoque", Assinar);
}

void TZxBlocoX_Estoque::SaveToFileName(const std::string& NomeArquivo, bool Assinar) {
    GerarXML(Assinar);
    GravaNoArquivo(NomeArquivo);
}

}  // namespace zx::pos::blocox
