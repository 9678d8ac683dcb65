#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "fiscal/nfe/conversao_nfe.h"
#include "fiscal/dfe/dfe_componente.h"
#include "fiscal/nfe/nfe_danfe.h"
#include "fiscal/xml/assinatura.h"
#include "fiscal/xml/dfe_excecao.h"
#include "fiscal/xml/moeda.h"

namespace zx::fiscal {

class TNFe;
class TNFeR;
class TNFeW;
class TZxNFe;
class TWebServices;
class TEventoNFe;
class TinutNFe;
struct TCartaCorrecao;

class EZxNFeException : public EZxDFeException {
public:
    using EZxDFeException::EZxDFeException;
};

class TGeralConfNFe : public TGeralConf {
public:
    using TGeralConf::TGeralConf;

    TdfeModeloDF ModeloDF() const { return modeloDF_; }
    int ModeloDFCodigo() const { return modeloDF_ == moNFCe ? 65 : 55; }
    void DefineModeloDF(TdfeModeloDF v) { modeloDF_ = v; }
    TdfeVersaoDF VersaoDF = ve400;
    bool AtualizarXMLCancelado = false;
    const std::string& IdCSC() const { return idCSC_; }
    void DefineIdCSC(std::string_view v);
    const std::string& CSC() const { return csc_; }
    void DefineCSC(std::string_view v);
    TdfeVersaoQrCode VersaoQRCode = veqr000;
    bool CamposFatObrigatorios = true;
    TForcarGeracaoTag ForcarGerarTagRejeicao938 = fgtNunca;

    void GravaIni(TMemIniFile& ini) const override;
    void LeIni(const TMemIniFile& ini) override;

private:
    TdfeModeloDF modeloDF_ = moNFe;
    std::string idCSC_, csc_;
};

class TArquivosConfNFe : public TArquivosConf {
public:
    using TArquivosConf::TArquivosConf;

    bool EmissaoPathNFe = false;
    bool SalvarEvento = false;
    bool SalvarApenasNFeProcessadas = false;
    bool NormatizarMunicipios = false;
    std::string PathNFe, PathInu, PathEvento, PathArquivoMunicipios;

    std::string ObtemPathNFe(TDateTime data, std::string_view CNPJ, int modelo = 0);
    std::string ObtemPathEvento(TdfeTipoEvento tipo, std::string_view CNPJ, TDateTime data);
    std::string ObtemPathInu(std::string_view CNPJ);

    void GravaIni(TMemIniFile& ini) override;
    void LeIni(const TMemIniFile& ini) override;
};

class TConfiguracoesNFe : public TConfiguracoes {
public:
    explicit TConfiguracoesNFe(TZxDFe* owner);
    TGeralConfNFe& Geral() const { return static_cast<TGeralConfNFe&>(TConfiguracoes::Geral()); }
    TArquivosConfNFe& Arquivos() const {
        return static_cast<TArquivosConfNFe&>(TConfiguracoes::Arquivos());
    }

protected:
    std::unique_ptr<TGeralConf> CriaGeral() override;
    std::unique_ptr<TArquivosConf> CriaArquivos() override;
};

// One NF-e or NFC-e of the component's list: its model, writer, texts and file.
class NotaFiscal {
    // Declared first: the references below are bound to them.
    std::unique_ptr<TNFe> nfe_;
    std::unique_ptr<TNFeW> escritor_;
    std::unique_ptr<TNFeR> leitor_;

public:
    explicit NotaFiscal(TZxNFe& componente);
    ~NotaFiscal();

    TNFe& NFe;
    TNFeW& EscritorNFe;
    TNFeR& LeitorNFe;
    TConfiguracoesNFe& ConfiguracoesNFe;
    std::string XMLAssinado;
    std::string XMLGerado;
    std::string Alertas;
    std::string ErroValidacao;
    std::string ErroValidacaoCompleto;
    std::string NomeArquivoXML;
    // The check of the signature of the text it was loaded from (saNaoVerificada when made
    // here).
    TVerificacaoAssinatura VerificacaoAssinatura;

    std::string GeraXML();
    void Assina();
    void Valida();
    // Reads the model from an NF-e or nfeProc text; raises EZxDFeException when it cannot.
    bool CarregaXML(std::string_view texto);
    bool GravaXML(std::string_view nomeArquivo = {}, std::string_view pasta = {});
    std::string CalculaNomeArquivo() const;
    std::string CalculaPathArquivo();
    std::string CalculaNomeArquivoCompleto(std::string_view nomeArquivo = {},
                                           std::string_view pasta = {});
    std::string ObtemNumID() const;
    std::string ObtemXMLAssinado();
    void DefineXMLGerado(std::string_view texto);
    int ObtemCStat() const;
    std::string ObtemMsg() const;
    bool Confirmada() const;
    bool Processada() const;
    // Print, or write as PDF, this NF-e through the component's DANFE.
    void Imprime();
    void ImprimePDF();

private:
    void AdicionaQRCode();
    // The writer's text with the signature held in the model, as ConverteXMLParaUTF8 gives it;
    // `declaracao` is the length of the declaration put in front.
    std::string MontaTexto(size_t& declaracao);
    // A new file name when the text generated differs from the last one.
    void RenomeiaSeMudou(std::string_view texto);
    TZxNFe& componente_;
    std::string ultimoGerado_;
};

class TNotasFiscais {
public:
    explicit TNotasFiscais(TZxNFe& componente) : ComponenteNFe(componente) {}
    TZxNFe& ComponenteNFe;

    NotaFiscal& Adiciona();
    NotaFiscal& ObtemItem(size_t i) { return *itens_.at(i); }
    size_t Count() const { return itens_.size(); }
    void Clear() { itens_.clear(); }
    void Assina();
    void Valida();
    // Raises EZxNFeException when the component has no DANFE linked.
    void VerificaDANFE() const;
    // Every NF-e of the list, printed or written as PDF by the linked DANFE.
    void ImprimeDANFE();
    void ImprimeDANFEPDF();
    // Adds one document per NFe (bare or inside nfeProc) of the text; true when the list is
    // not empty afterwards.
    bool CarregaTexto(std::string_view texto, bool gerar = false);
    bool CarregaArquivo(const std::string& arquivo, bool gerar = false);

private:
    std::vector<std::unique_ptr<NotaFiscal>> itens_;
};

enum TdfeStatusNFe {
    snOcioso = 0,
    snStatusServico = 1,
    snEnvioLote = 2,
    snRetornoLote = 3,
    snConsulta = 4,
    snInutilizacao = 6,
    snConsultaRecibo = 7,
    snConsultaCadastro = 8,
    snEmail = 9,
    snEnvioEvento = 11,
    snAdministraCSC = 14,
    snDistribuicao = 15,
    snEnvioGenerico = 16
};

// The NF-e and NFC-e component.
class TZxNFe : public TZxDFe {
public:
    TZxNFe();
    ~TZxNFe() override;

    TConfiguracoesNFe& Configuracoes() const {
        return static_cast<TConfiguracoesNFe&>(TZxDFe::Configuracoes());
    }
    TNotasFiscais NotasFiscais{*this};
    TdfeStatusNFe Status() const { return status_; }
    void DefineStatus(TdfeStatusNFe s);
    // The printed-layout component, linked both ways.
    TZxNFeDANFEVinculo* DANFE() const { return danfe_; }
    void DefineDANFE(TZxNFeDANFEVinculo* danfe);

    std::string ObtemNomeModeloDFe() const override;
    std::string ObtemNameSpaceURI() const override;
    std::string ObtemNomeSchemaServico(std::string_view servico) const override;

    static bool CStatConfirmado(int cStat);
    static bool CStatProcessado(int cStat);
    static bool CStatCancelado(int cStat);
    static bool UsaAutorizacao(TdfeVersaoDF versao, TdfeModeloDF modelo, int codigoUF);

    void ObtemDadosServicoLayout(TdfeLayoutNFe layout, double& versao, std::string& URL,
                                 std::string& servicoNS, std::string& soapAction);
    std::string ObtemVersaoServicoLayout(TdfeLayoutNFe layout);
    std::string ObtemArquivoSchemaLayout(TdfeLayoutNFe layout, double versao);
    std::string ObtemArquivoSchemaEvento(TSchemaNFe schema, double versao);

    static std::string GeraDadosContingencia(const TNFe& nfe);
    static TdfeVersaoQrCode ObtemVersaoQRCode(TdfeVersaoQrCode configurada, TdfeVersaoDF versao);
    // The NFC-e QR code text. Refuses (EZxNFeException) when no CSC or CSC id is configured.
    std::string ObtemURLQRCode(int codigoUF, TdfeTipoAmbiente ambiente, std::string_view chave,
                               std::string_view documentoDestinatario, TDateTime dhEmi,
                               Currency vNF, Currency vICMS, std::string_view digestValue,
                               double versao, std::string_view fusoEmi = {});
    std::string ObtemURLConsultaNFCe(int codigoUF, TdfeTipoAmbiente ambiente, double versao);

    // The web services and the event batch, made on first use.
    TWebServices& WebServices();
    TEventoNFe& EventoNFe();
    // A correction-letter batch and a voiding request the caller may fill; nothing here sends
    // them by themselves.
    TCartaCorrecao& CartaCorrecao();
    TinutNFe& InutNFe();
    // Signs, validates and sends the loaded NF-e as one batch (1 to 50), then polls the
    // receipt unless the authority answered synchronously.
    bool EnviaLote(const std::string& lote, bool imprimir = false, bool sincrono = false,
                   bool zipado = false);
    bool EnviaLoteNumero(int lote, bool imprimir = false, bool sincrono = false,
                         bool zipado = false);
    // Sends the event batch (1 to 20), completing each event from the loaded NF-e.
    bool EnviaEvento(int64_t idLote);
    // The situation of the given key (the list is emptied), or of each loaded NF-e.
    bool ConsultaSituacao(const std::string& chave = {});
    bool ConsultaDistribuicaoDFe(int cUFAutor, const std::string& CNPJouCPF,
                                 const std::string& ultNSU, const std::string& NSU,
                                 const std::string& chave = {});
    bool ConsultaDistribuicaoUltimoNSU(int cUFAutor, const std::string& CNPJouCPF,
                                       const std::string& ultNSU);
    bool ConsultaDistribuicaoChave(int cUFAutor, const std::string& CNPJouCPF,
                                   const std::string& chave);

protected:
    std::unique_ptr<TConfiguracoes> CriaConfiguracoes() override;

private:
    TdfeStatusNFe status_ = snOcioso;
    TZxNFeDANFEVinculo* danfe_ = nullptr;
    std::unique_ptr<TEventoNFe> eventoNFe_;
    std::unique_ptr<TCartaCorrecao> cartaCorrecao_;
    std::unique_ptr<TinutNFe> inutNFe_;
    std::unique_ptr<TWebServices> webServices_;
};

}  // namespace zx::fiscal
