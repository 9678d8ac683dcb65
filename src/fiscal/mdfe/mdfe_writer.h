#pragma once

#include <string>
#include <string_view>

#include "fiscal/dfe/dfe_colecao.h"
#include "fiscal/mdfe/conversao_mdfe.h"
#include "fiscal/xml/gerador.h"

namespace zx::fiscal::mdfe {

class TMDFe;
struct Tprop;
struct TlacresCollectionItem;
struct TinfUnidTranspCollectionItem;
struct TPeriCollectionItem;
struct TdispCollectionItem;
struct TinfPagCollectionItem;

struct TMDFeWOpcoes {
    bool AjustarTagNro = true;
    bool NormatizarMunicipios = false;
    TdfeTagAssinatura GerarTagAssinatura = taSomenteSeAssinada;
    std::string PathArquivoMunicipios;
    bool ValidarInscricoes = false;
    bool ValidarListaServicos = false;
};

// Writes one manifest as the MDF-e XML of layouts 1.00 and 3.00. Problems become alert lines of
// Gerador.ListaDeAlertas and the text is always complete. Computes the access key and writes it
// back into the model (infMDFe.Id, ide.cDV, ide.cMDF).
class TMDFeW {
public:
    explicit TMDFeW(TMDFe& mdfe);

    TGerador Gerador;
    TMDFe* MDFe;
    TMDFeWOpcoes Opcoes;
    TVersaoMDFe VersaoDF = ve100;
    std::string ChaveGerada;
    int IdCSRT = 0;
    std::string CSRT;

    // True without alerts. A model that is no number is an alert, not an abort.
    bool MontaXML();

private:
    bool V3_ = false;       // VersaoDF == ve300
    bool Acima3_ = false;   // infMDFe.versao >= 3

    void GeraIde();
    void GeraEmit();
    void GeraInfModal();
    void GeraRodo();
    void GeraAereo();
    void GeraAquav();
    void GeraFerrov();
    void GeraProp(const Tprop& p, const char* idGrupo, const char* idCNPJ, const char* idCPF,
                  const char* idRNTRC, const char* idNome, const char* idIE, const char* idUF,
                  const char* idTpProp);
    void GeraValePed(const TColecaoDFe<TdispCollectionItem>& disp,
                     const std::string& categCombVeic, bool v3);
    void GeraInfPag(const TinfPagCollectionItem& p);
    void GeraProdPred();
    void GeraInfSolicNFF();
    void GeraInfPAA();
    // CNPJ or CPF, or the foreigner's identification when only that is filled.
    void Identificacao(const std::string& CNPJCPF, const std::string& idEstrangeiro,
                       const char* idCNPJ, const char* idCPF, const char* idEstr);
    // A code field of a closed list: written as it is, an alert when the list lacks it.
    void Codigo(const char* id, std::string_view tag, const std::string& valor,
                CodigosMDFe conhecidos, std::string_view descricao, bool obrigatorio = false);
    void GeraInfDoc();
    void GeraUnidades(const TColecaoDFe<TinfUnidTranspCollectionItem>& lista);
    void GeraPeri(const TColecaoDFe<TPeriCollectionItem>& lista, const char* idLimite);
    void GeraQtdRat(const char* id, double valor, bool informada, int casasLidas);
    void GeraLacres(const TColecaoDFe<TlacresCollectionItem>& lista, std::string_view grupo,
                    const char* idGrupo, const char* idCampo, int maximo);
    void GeraSeg();
    void GeraTot();
    void GeraAutXML();
    void GeraInfAdic();
    void GeraInfRespTec();
    void GeraInfMDFeSupl();
    void Limite(size_t quantidade, size_t maximo, std::string_view id, std::string_view tag,
                std::string_view descricao = {});
    std::string DataHora(TDateTime momento, const std::string& fusoLido = {}) const;
};

}  // namespace zx::fiscal::mdfe
