#pragma once

#include <string>
#include <string_view>

#include "fiscal/cte/conversao_cte.h"
#include "fiscal/xml/gerador.h"

namespace zx::fiscal::cte {

class TCTe;
struct TEndereco;
struct TDescricaoParte;
struct TinfUnidTranspCollectionItem;
template <class T>
class TColecaoCTe;
struct TinfUnidCargaCollectionItem;

struct TCTeWOpcoes {
    bool AjustarTagNro = true;
    bool NormatizarMunicipios = false;
    TdfeTagAssinatura GerarTagAssinatura = taSomenteSeAssinada;
    std::string PathArquivoMunicipios;
    // SUFRAMA registrations (ISUF, PIN) are checked; the state registration has no checker here.
    bool ValidarInscricoes = false;
    bool ValidarListaServicos = false;
};

// Writes one CT-e or CT-e OS held in a TCTe as the XML of layouts 2.00 and 3.00. Problems become
// alert lines of Gerador.ListaDeAlertas; the text is always complete. Computes the access key
// and writes it back into the model (infCTe.Id, ide.cDV, ide.cCT).
class TCTeW {
public:
    explicit TCTeW(TCTe& cte);

    TGerador Gerador;
    TCTe* CTe;
    TCTeWOpcoes Opcoes;
    TVersaoCTe VersaoDF = ve200;
    std::string Chave;
    int IdCSRT = 0;
    std::string CSRT;

    bool MontaXML();

private:
    double V_ = 0;  // the document's version number: every layout decision tests it
    bool OS_ = false;

    void GeraIde();
    void GeraToma4();
    void GeraCompl();
    void GeraFluxo();
    void GeraEntrega();
    void GeraObs(bool fisco);
    void GeraEmit();
    void GeraParte(const TDescricaoParte& d);
    void GeraEndereco(TEndereco& e, int idInicial, std::string_view grupo, std::string_view idGrupo);
    void GeraVPrest();
    void GeraImp();
    void GeraICMS();
    void GeraICMSUFFim();
    void GeraInfTribFed();
    void GeraAutXML();
    void GeraInfRespTec();
    void GeraInfCTeSupl();

    void GeraInfCTeNorm();
    void GeraInfServico();
    void GeraInfDocRef();
    void GeraInfCarga();
    void GeraInfDoc();
    void GeraUnidades(const TColecaoCTe<TinfUnidTranspCollectionItem>& transp,
                      const TColecaoCTe<TinfUnidCargaCollectionItem>& carga, int idInicial);
    void GeraUnidadeCarga(const TinfUnidCargaCollectionItem& u, int idInicial);
    void GeraDocAnt();
    void GeraSeg();
    void GeraInfModal();
    void GeraRodo();
    void GeraRodoOS();
    void GeraAereo();
    void GeraAquav();
    void GeraFerrov();
    void GeraFerroEnv();
    void GeraDuto();
    void GeraMultimodal();
    void GeraPeri(bool dentroDoAereo);
    void GeraVeicNovos();
    void GeraCobr();
    void GeraInfCteSub();
    void GeraInfGlobalizado();
    void GeraInfServVinc();
    void GeraInfCteComp();
    void GeraInfCteAnu();

    // Alert shapes the groups share.
    void Limite(size_t quantidade, size_t maximo, std::string_view id, std::string_view tag,
                std::string_view descricao, std::string_view textoMaximo = {});
    void Invalido(std::string_view id, std::string_view tag, std::string_view descricao);
    // A key field: its digits, with "Conteúdo inválido" when they are not an access key.
    void Chave44(TdfeFormatoCampo tipo, std::string_view id, std::string_view tag,
                 std::string_view valor, int ocorrencias, std::string_view descricao,
                 std::string_view descricaoAlerta);
    // IE: digits, or "ISENTO" as stored.
    void GeraIE(std::string_view id, std::string_view IE, int minimo, int ocorrenciasDigitos,
                std::string_view ufValidar = {});
    // The offset read with the value when there is one, else the issuer's state's.
    std::string DataHoraComFuso(TDateTime momento, const std::string& fusoLido) const;
    std::string VersaoAtributo() const;
};

// "HH:MM:SS" of a stored time, whatever the machine's locale.
std::string HoraLonga(TDateTime hora);

}  // namespace zx::fiscal::cte
