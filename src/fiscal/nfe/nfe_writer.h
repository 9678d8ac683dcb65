#pragma once

#include <string>
#include <string_view>

#include "fiscal/xml/conversao.h"
#include "fiscal/xml/gerador.h"

namespace zx::fiscal {

class TNFe;
struct NomesContribuicao;

struct TNFeWOpcoes {
    // Fixed for the life of the writer.
    const bool AjustarTagNro = true;
    const bool GerarTagIPIparaNaoTributado = true;
    const bool ValidarInscricoes = false;
    const bool ValidarListaServicos = false;

    bool GerarTXTSimultaneamente = false;
    bool NormatizarMunicipios = false;
    TdfeTagAssinatura GerarTagAssinatura = taSomenteSeAssinada;
    std::string PathArquivoMunicipios;
    bool CamposFatObrigatorios = true;
    TForcarGeracaoTag ForcarGerarTagRejeicao938 = fgtNunca;
};

// Writes one NF-e or NFC-e held in a TNFe as the XML of layouts 2.00 to 4.00. Problems become
// alert lines of Gerador.ListaDeAlertas; the text is always complete. Computes the access key
// and writes it back into the model (infNFe.Id, ide.cDV, ide.cNF).
class TNFeW {
public:
    explicit TNFeW(TNFe& nfe);

    TGerador Gerador;
    TNFe* NFe;
    TNFeWOpcoes Opcoes;
    bool LayoutDesde310 = false;
    std::string VersaoLayout;
    std::string ChaveAcesso;
    int IdCSRT = 0;
    std::string CSRT;

    bool MontaXML();

    // Municipality code, name and state to write for an address.
    void DefineMunicipioUF(int& cMun, std::string& xMun, std::string& UF, int cPais) const;

private:
    double versao_ = 2.0;

    void GravaIde();
    void GravaNFref();
    void GravaEmit();
    void GravaAvulsa();
    void GravaDest();
    void GravaLocal(bool retirada);
    void GravaAutXML();
    void GravaDet();
    void GravaProd(size_t item);
    void GravaVeicProd(size_t item);
    void GravaMed(size_t item);
    void GravaArma(size_t item);
    void GravaComb(size_t item);
    void GravaImposto(size_t item);
    void GravaICMS(size_t item);
    void GravaIPI(size_t item);
    void GravaII(size_t item);
    void GravaPIS(size_t item);
    void GravaPISST(size_t item);
    void GravaCOFINS(size_t item);
    void GravaCOFINSST(size_t item);
    void GravaContribuicao(const NomesContribuicao& n, std::string_view cst, int ordinal,
                           bool cstSemValor, Currency vBC, Currency aliq, Currency valor,
                           Currency qBC, Currency vAliq);
    void GravaContribuicaoST(const NomesContribuicao& n, Currency vBC, Currency aliq, Currency qBC,
                             Currency vAliq, Currency valor);
    void GravaISSQN(size_t item);
    void GravaICMSUFDest(size_t item);
    void GravaImpostoDevol(size_t item);
    void GravaTotal();
    void GravaTransp();
    void GravaCobr();
    void GravaPag();
    void GravaInfAdic();
    void GravaExporta();
    void GravaCompra();
    void GravaCana();
    void GravaInfRespTec();
    void GravaInfNFeSupl();
    std::string ProtocoloNFe() const;
    // The moment with the offset it was read with, else with its state's offset.
    std::string DataHoraComFuso(double momento, const std::string& fusoLido = {}) const;
    void GravaInfIntermed();
    bool ForcarTagsRejeicao938() const;

    // Field shapes shared by the tax groups.
    void Valor2(std::string_view id, std::string_view tag, const Valor& v, int ocorrencias,
                std::string_view descricao);
    void Aliquota(std::string_view id, std::string_view tag, const Valor& v, int ocorrencias,
                  std::string_view descricao);
    void Aliquota2(std::string_view id, std::string_view tag, const Valor& v, int ocorrencias,
                   std::string_view descricao);
    void LimiteOcorrencias(size_t quantidade, size_t maximo, std::string_view id,
                           std::string_view tag, std::string_view descricao);
};

}  // namespace zx::fiscal
