/*
 * Fills the fiscal components with the logged company's settings so that they can issue, print and
 * query documents. Values flow from the company row through campo_empresa, and from the program
 * folder, the server folder and the certificate settings, into a component's Configuracoes(). The
 * issuing and receiving components are one shared set handed out by componentes_fiscais(), while
 * the configura_consulta functions fill a component the caller owns. The shared set keeps what it
 * was last given, so a settings routine must run again after the company changes.
 * instala_componentes_fiscais ties two of these routines to the program's own hooks.
 */
#include "fiscal/config/configuracao_componentes.h"

#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QSettings>

#include "app/udm.h"
#include "app/usenha_prevencao.h"
#include "common/arquivos_processos.h"
#include "common/configuracao_inicial.h"
#include "common/janelas_compartilhadas.h"
#include "common/mensagens.h"
#include "common/relogio.h"
#include "common/uglobal.h"
#include "fiscal/config/componentes_fiscais.h"
#include "fiscal/config/csc_nfce.h"
#include "fiscal/config/repositorio_certificados.h"
#include "fiscal/xml/dfe_util.h"
#include "platform/db/clientdataset.h"

namespace zx::fiscal {

// Pairs the document components with the layouts that print them. The members already exist when
// this body runs, and the struct cannot be copied, so the addresses given here stay valid as long
// as the components do.
ComponentesFiscais::ComponentesFiscais() {
    ZxNFe1.DefineDANFE(&ZxNFeDANFeRL1);
    ZxDFe.DefineDANFE(&ZxDFeDANFeRL);
    ZxCTe.DefineDACTE(&ZxCTeDACTeRL1);
    ZxCTeOS.DefineDACTE(&ZxCTeDACTeRL2);
    // ZxCTe and ZxCTeOS are of the same class; this model setting is what makes the second one
    // work on the CT-e OS.
    ZxCTeOS.Configuracoes().Geral().DefineModeloDF(cte::moCTeOS);
}

ComponentesFiscais::~ComponentesFiscais() = default;

// Callers share one instance, built by the first call. A setting changed through the returned
// reference is therefore seen by the rest of the program, so code needing different settings for
// one query should use its own component, as the configura_consulta functions expect.
ComponentesFiscais& componentes_fiscais() {
    static ComponentesFiscais componentes;
    return componentes;
}

namespace {

const QString kSistema = QStringLiteral("Zentorix Deriravu e Comércio Ltda.");

std::string texto(const QString& q) {
    return q.toStdString();
}

// Joins a relative path to the server data folder after dropping its trailing separators of either
// kind: "/dados//" becomes "/dados". The size test keeps a lone "/" from being cut down to an
// empty string.
QString pasta_servidor(const QString& resto) {
    QString s = diretorio_servidor;
    while (s.size() > 1 && (s.endsWith(QLatin1Char('/')) || s.endsWith(QLatin1Char('\\')))) {
        s.chop(1);
    }
    return junta_caminho(s, resto);
}

QString pasta_programa(const QString& resto) {
    return junta_caminho(obtem_diretorio_programa(), resto);
}

// Company number as the three digits used in folder names: 7 gives "007".
QString empresa_nnn() {
    return completa_zeros_esquerda(QString::number(empresa_atual), 3);
}

// Only the exact "Produção" is production; anything else stays in homologation.
TdfeTipoAmbiente ambiente(const char* coluna) {
    // An empty column, which is also what campo_empresa returns without an open company row,
    // therefore selects homologation.
    return campo_empresa(coluna) == QStringLiteral("Produção") ? taProducao : taHomologacao;
}

// Portrait needs the exact text "Retrato"; other values, an empty column included, print in
// landscape.
TdfeTipoImpressao orientacao(const char* coluna) {
    return campo_empresa(coluna) == QStringLiteral("Retrato") ? tiRetrato : tiPaisagem;
}

// The logo file of a document folder when it is there, else none.
QString logo(const QString& pasta) {
    // Returning an empty path when the file is missing also clears a logo left in the shared
    // layout by an earlier company.
    const QString arquivo = arquivo_logo(pasta);
    return QFileInfo::exists(arquivo) ? arquivo : QString();
}

void cria_pasta(const QString& pasta) {
    QDir().mkpath(pasta);
}

// Authorities trusted for the services' TLS besides the system's ones (a private proxy, the
// simulator): the security settings' [WebServices] ArquivoCA.
void aplica_autoridades(TConfiguracoes& c) {
    // The value is assigned even when the key is absent, so removing it from the settings file
    // also removes it from a component that had it.
    QSettings s(arquivoSeguranca(), QSettings::IniFormat);
    c.WebServices().ArquivoCA = texto(s.value(QStringLiteral("WebServices/ArquivoCA")).toString());
}

// The services list is read again on the next use: its file or the state may have changed.
void recarrega_servicos(TZxDFe& componente) {
    componente.Configuracoes().WebServices().Params.clear();
    componente.ParamsServicosCarregados = false;
}

// Sets the state, the environment and the extra authorities of the services together. The
// environment comes from the company row, so a caller that needs another one must set it after
// this call.
void aplica_local(TConfiguracoes& c, const char* coluna_ambiente) {
    c.WebServices().DefineUF(texto(campo_empresa("ESTADO")));
    c.WebServices().Ambiente = ambiente(coluna_ambiente);
    aplica_autoridades(c);
}

// The certificate settings from the store; a certificate that does not load now (its password
// sealed under a key this workstation cannot read, say) fails later, where it is used.
void aplica_certificado_carregando(TZxDFe& componente, const char* coluna, bool carrega = true) {
    try {
        aplica_certificado(componente.Configuracoes(), campo_empresa(coluna).trimmed());
        // With carrega false only the settings are copied and the certificate itself is not loaded
        // here, which suits a routine that runs often and signs nothing at that moment.
        if (carrega) {
            componente.ProvedorSSL().CarregaCertificado();
        }
    } catch (const std::exception&) {
        // Ignored here: the component reports it when it signs or connects.
    }
}

// Common settings of the two CT-e components. The caller chooses the folder, the certificate and
// environment columns, and whether the company's print orientation applies. Documents, events and
// voided numbers, as well as the printed PDFs, go to the same folder.
void configura_cte(cte::TZxCTe& c, TZxCTeDACTeRL& dacte, const QString& pasta,
                   const char* certificado, const char* coluna_ambiente, bool orientacao_empresa) {
    cria_pasta(pasta);
    // The folder is made in advance so that there is a place to put the LogoMarca.bmp that
    // arquivo_logo names.
    cria_pasta(pasta + QStringLiteral("/LogoMarca"));
    cte::TConfiguracoesCTe& conf = c.Configuracoes();
    aplica_certificado_carregando(c, certificado);
    conf.Geral().FormaEmissao = teNormal;
    conf.Geral().Salvar = true;
    conf.Geral().DefineSSLLib(libCapicom);
    conf.Arquivos().DefineIniServicos(texto(pasta_programa(QStringLiteral("ZxCTeServicos.ini"))));
    // Must follow the change of the services file above; otherwise the component could go on using
    // the list it had read before.
    recarrega_servicos(c);
    conf.Arquivos().DefinePathSchemas(texto(pasta_schemas(QStringLiteral("cte-3.00a"))));
    conf.Arquivos().DefinePathSalvar(texto(pasta));
    conf.Arquivos().PathCTe = texto(pasta);
    conf.Arquivos().PathEvento = texto(pasta);
    conf.Arquivos().PathInu = texto(pasta);
    dacte.DefinePathPDF(pasta);
    aplica_local(conf, coluna_ambiente);
    // CT-e follows the company's OPCAO_IMPRESSAO_CTE, while CT-e OS passes false and is printed in
    // portrait.
    dacte.TipoDACTE = orientacao_empresa ? orientacao("OPCAO_IMPRESSAO_CTE") : tiRetrato;
    dacte.Logo = logo(pasta);
    conf.WebServices().Visualizar = false;
}

}  // namespace

// Single access point to the company row for the settings routines. Since absence reads as empty
// text and raises nothing, callers fall back to their defaults: homologation, landscape, no
// certificate.
QString campo_empresa(const char* nome) {
    if (!dm || !dm->qryempresa.active() || dm->qryempresa.isEmpty()) {
        return {};
    }
    const db::Field* f = dm->qryempresa.findField(nome);
    return f ? f->asString() : QString();
}

QString arquivo_logo(const QString& pasta) {
    // The name and format are fixed, so a logo saved under another name or as another image type
    // is not found by logo().
    return pasta + QStringLiteral("/LogoMarca/LogoMarca.bmp");
}
// The company number is part of the path, so the result changes with empresa_atual; it should be
// asked for again and not kept across a change of company.
QString pasta_documentos_nfe() {
    return pasta_servidor(QStringLiteral("NF-e/Empresa_") + empresa_nnn());
}
QString pasta_documentos_dfe() {
    return pasta_servidor(QStringLiteral("DF-e/Empresa_") + empresa_nnn());
}
QString pasta_documentos_cte() {
    // Unlike the NF-e and DF-e folders, this one has no company subfolder: the companies on the
    // same server share it. The CT-e OS and MDF-e folders work the same way.
    return pasta_servidor(QStringLiteral("CT-e"));
}
QString pasta_documentos_cte_os() {
    return pasta_servidor(QStringLiteral("CT-e OS"));
}
QString pasta_documentos_mdfe() {
    return pasta_servidor(QStringLiteral("MDF-e"));
}

QString pasta_schemas(const QString& pacote) {
    // This local holds the environment variable's text and hides the function ambiente() within
    // this body.
    const QString ambiente = qEnvironmentVariable("ZX_SCHEMAS_DIR");
    // A variable naming a folder that does not exist is ignored and the program's own Schemas
    // folder is used instead.
    const QString base = !ambiente.isEmpty() && QDir(ambiente).exists() ? ambiente
                                                                        : pasta_programa(QStringLiteral("Schemas"));
    const QString subpasta = junta_caminho(base, pacote);
    // With base "/esquemas" and package "cte-3.00a", the answer is "/esquemas/cte-3.00a" if that
    // folder exists and "/esquemas" if not. The result is not checked when base itself is missing.
    return QDir(subpasta).exists() ? subpasta : base;
}

int obtem_versao_layout_nfe() {
    // Handed out as a plain int; the settings routines cast it back to TdfeVersaoDF.
    return ve400;
}

int obtem_versao_layout_mdfe() {
    return mdfe::ve300;
}

void trata_nfe_autorizada(const QString&, int, int) {}

// Prepares ZxNFe1 and its DANFE for issuing, reading the company row, the certificate and the CSC
// afresh. Call it again after one of those changes, because the component does not follow the row
// by itself.
void configura_componente_nfe() {
    ComponentesFiscais& k = componentes_fiscais();
    TConfiguracoesNFe& c = k.ZxNFe1.Configuracoes();
    const QString pasta = pasta_documentos_nfe();
    c.Geral().VersaoDF = static_cast<TdfeVersaoDF>(obtem_versao_layout_nfe());
    c.Geral().VersaoQRCode = veqr100;
    c.Arquivos().DefineIniServicos(texto(pasta_programa(QStringLiteral("ZxNFeServicos.ini"))));
    // Comes after the services file and before the state is set in aplica_local, so the next use
    // reads the list for the new pair.
    recarrega_servicos(k.ZxNFe1);
    c.Arquivos().DefinePathSalvar(texto(pasta));
    c.Arquivos().PathNFe = texto(pasta);
    c.Arquivos().PathEvento = texto(pasta);
    c.Arquivos().PathInu = texto(pasta);
    c.Arquivos().DefinePathSchemas(texto(pasta_schemas(QStringLiteral("nfe-PL_009_V4"))));
    c.Arquivos().AdicionarLiteral = true;
    c.Arquivos().EmissaoPathNFe = true;
    c.Arquivos().SalvarEvento = true;
    c.Arquivos().DefineSepararPorMes(true);
    aplica_certificado_carregando(k.ZxNFe1, "CERTIFICADO_DIGITAL_NFE");
    c.Geral().FormaEmissao = teNormal;
    c.Geral().ValidarDigest = false;
    c.Geral().Salvar = true;
    c.WebServices().Salvar = true;
    aplica_local(c, "AMBIENTE_NFE");
    c.WebServices().Visualizar = false;
    // The NFC-e's QR code is signed with the company's CSC; one that does not open here is said.
    CscNfce csc;
    // A failed read leaves csc empty and the configuration goes on: NF-e issuing does not depend
    // on this code. The two assignments below still run, so a code belonging to a company opened
    // earlier does not stay in the component.
    try {
        csc = le_csc_nfce();
    } catch (const std::exception& e) {
        mostra_mensagem(QString::fromUtf8(e.what()));
    }
    c.Geral().DefineIdCSC(texto(csc.id));
    c.Geral().DefineCSC(texto(csc.csc));

    TZxNFeDANFeRL& danfe = k.ZxNFeDANFeRL1;
    danfe.DefineTipoDANFE(orientacao("OPCAO_IMPRESSAO_NFE"));
    danfe.DefinePathPDF(pasta);
    danfe.UsaSeparadorPathPDF = true;
    danfe.Logo = logo(pasta);
    // The row stores this choice as text; "2" turns the expanded logo on and other values leave it
    // off.
    danfe.ExpandeLogoMarca = campo_empresa("IMPRIME_LOGO_EXPANDIDA_NFE") == QLatin1String("2");
    danfe.ExibeResumoCanhoto = true;
    danfe.FormularioContinuo = false;
    danfe.CasasDecimais().Formato = tdetMascara;
    danfe.CasasDecimais().MaskqCom = QStringLiteral("0.00##");
    danfe.CasasDecimais().MaskvUnCom = QStringLiteral("0.00####");
    danfe.MargemSuperior = 0.8;
    danfe.MargemInferior = 0.8;
    danfe.MargemEsquerda = 0.6;
    danfe.MargemDireita = 0.81;
    danfe.Sistema = kSistema;
    danfe.Email = campo_empresa("EMAIL_NFE");
}

// Prepares ZxDFe to fetch and acknowledge received documents. It also gives ZxNFe1 its layout
// versions, so that component has them even before configura_componente_nfe has run.
void configura_componente_nfe_distribuicao() {
    ComponentesFiscais& k = componentes_fiscais();
    k.ZxNFe1.Configuracoes().Geral().VersaoDF =
        static_cast<TdfeVersaoDF>(obtem_versao_layout_nfe());
    k.ZxNFe1.Configuracoes().Geral().VersaoQRCode = veqr100;
    TConfiguracoesNFe& c = k.ZxDFe.Configuracoes();
    // Runs on every opening of the company row: a certificate that cannot be read must not
    // keep the company from opening.
    aplica_certificado_carregando(k.ZxDFe, "CERTIFICADO_DIGITAL_NFE", false);
    c.Arquivos().DefinePathSalvar(texto(pasta_documentos_dfe()));
    c.Arquivos().DefinePathSchemas(texto(pasta_schemas(QStringLiteral("nfe-PL_009_V4"))));
    c.Arquivos().DefineIniServicos(texto(pasta_programa(QStringLiteral("ZxNFeServicos.ini"))));
    recarrega_servicos(k.ZxDFe);
    c.Geral().DefineSSLLib(libCapicom);
    c.Geral().DefineSSLCryptLib(cryCapicom);
    c.Geral().DefineSSLHttpLib(httpWinINet);
    c.Geral().DefineSSLXmlSignLib(xsMsXmlCapicom);
    // Printouts of received documents go to the temporary folder, not to the company's document
    // folder.
    k.ZxDFeDANFeRL.DefinePathPDF(obtem_diretorio_temp());
    k.ZxDFeDANFeRL.UsaSeparadorPathPDF = true;
    k.ZxDFeDANFeRL.Sistema = kSistema;
    // Receiving uses the same environment column as issuing, so the two switch between production
    // and homologation together.
    aplica_local(c, "AMBIENTE_NFE");
}

// The two preconditions are tested before the component is touched, so on false it is as the
// caller passed it. A certificate that is chosen but fails to load still gives true; the query
// itself then fails.
bool configura_consulta_nfe(TZxNFe& c, TdfeTipoAmbiente ambiente) {
    const QString servicos = pasta_programa(QStringLiteral("ZxNFeServicos.ini"));
    if (campo_empresa("CERTIFICADO_DIGITAL_NFE").trimmed().isEmpty() || !QFileInfo::exists(servicos)) {
        return false;
    }
    TConfiguracoesNFe& conf = c.Configuracoes();
    conf.Geral().VersaoDF = static_cast<TdfeVersaoDF>(obtem_versao_layout_nfe());
    conf.Arquivos().DefineIniServicos(texto(servicos));
    recarrega_servicos(c);
    // The saving switches are turned off because a situation query should leave no files among the
    // company's documents.
    conf.Geral().Salvar = false;
    conf.WebServices().Salvar = false;
    conf.Arquivos().Salvar = false;
    conf.Geral().ValidarDigest = false;
    aplica_certificado_carregando(c, "CERTIFICADO_DIGITAL_NFE");
    aplica_local(conf, "AMBIENTE_NFE");
    // Has to come after aplica_local, which sets the company's environment. A homologation
    // document checked by a company working in production must be asked about in homologation.
    conf.WebServices().Ambiente = ambiente;
    conf.WebServices().Visualizar = false;
    return true;
}

// CT-e counterpart of the NF-e version, with the same order of steps: preconditions first,
// requested environment last.
bool configura_consulta_cte(cte::TZxCTe& c, TdfeTipoAmbiente ambiente) {
    const QString servicos = pasta_programa(QStringLiteral("ZxCTeServicos.ini"));
    if (campo_empresa("CERTIFICADO_DIGITAL_CTE").trimmed().isEmpty() || !QFileInfo::exists(servicos)) {
        return false;
    }
    cte::TConfiguracoesCTe& conf = c.Configuracoes();
    conf.Arquivos().DefineIniServicos(texto(servicos));
    recarrega_servicos(c);
    conf.Geral().Salvar = false;
    conf.WebServices().Salvar = false;
    aplica_certificado_carregando(c, "CERTIFICADO_DIGITAL_CTE");
    aplica_local(conf, "AMBIENTE_CTE");
    conf.WebServices().Ambiente = ambiente;
    conf.WebServices().Visualizar = false;
    return true;
}

void configura_componente_cte() {
    ComponentesFiscais& k = componentes_fiscais();
    configura_cte(k.ZxCTe, k.ZxCTeDACTeRL1, pasta_documentos_cte(), "CERTIFICADO_DIGITAL_CTE",
                  "AMBIENTE_CTE", true);
}

void configura_componente_cte_os() {
    ComponentesFiscais& k = componentes_fiscais();
    configura_cte(k.ZxCTeOS, k.ZxCTeDACTeRL2, pasta_documentos_cte_os(),
                  "CERTIFICADO_DIGITAL_CTE_OS", "AMBIENTE_CTE_OS", false);
}

// Unlike the CT-e routine, this one creates no logo folder and sets up no printed layout.
void configura_componente_mdfe() {
    mdfe::TZxMDFe& m = componentes_fiscais().ZxMDFe;
    const QString pasta = pasta_documentos_mdfe();
    cria_pasta(pasta);
    mdfe::TConfiguracoesMDFe& c = m.Configuracoes();
    c.Geral().VersaoDF = static_cast<mdfe::TVersaoMDFe>(obtem_versao_layout_mdfe());
    aplica_certificado_carregando(m, "CERTIFICADO_DIGITAL_MDFE");
    c.Geral().FormaEmissao = teNormal;
    c.Geral().Salvar = true;
    c.Arquivos().DefineIniServicos(texto(pasta_programa(QStringLiteral("ZxMDFeServicos.ini"))));
    recarrega_servicos(m);
    c.Arquivos().DefinePathSchemas(texto(pasta_schemas(QStringLiteral("mdfe-3.00"))));
    c.Arquivos().DefinePathSalvar(texto(pasta));
    c.Arquivos().PathMDFe = texto(pasta);
    c.Arquivos().PathEvento = texto(pasta);
    aplica_local(c, "AMBIENTE_MDFE");
    c.WebServices().Visualizar = false;
}

// Checks the expiry at the start in this order: the company issues NF-e, a certificate is chosen,
// its date can be read. Failing one of these ends the check in silence.
void verifica_validade_certificado_nfe() {
    if (campo_empresa("UTILIZA_NFE") != QLatin1String("2")) {
        return;
    }
    // The component must be configured first, because the serial number and the expiry date below
    // are read from it.
    configura_componente_nfe();
    TZxNFe& nfe = componentes_fiscais().ZxNFe1;
    if (QString::fromStdString(nfe.Configuracoes().Certificados().NumeroSerie())
            .trimmed()
            .isEmpty()) {
        return;
    }
    QDate vencimento;
    try {
        vencimento = QDateTime::fromSecsSinceEpoch(nfe.ProvedorSSL().CertDataVenc()).date();
    } catch (const std::exception&) {
        return;  // no certificate to judge: nothing to warn of at the start
    }
    // Counted in whole days by the program's clock. A certificate expiring today gives 0 and is
    // announced as about to expire, yesterday's gives -1 and counts as expired, 30 still warns and
    // 31 says nothing.
    const qint64 dias = relogio().date().daysTo(vencimento);
    const QString inicio = QStringLiteral("O Certificado Digital da NFe da Empresa ") +
                           campo_empresa("NOME") + QLatin1Char('\r');
    const QString fim = QStringLiteral(
        "\r\rEntre em Contato com a Contabilidade solicitando novo Certificado Digital.");
    const QString data = vencimento.toString(QStringLiteral("dd/MM/yyyy"));
    if (dias < 0) {
        mostra_mensagem(inicio + QStringLiteral("Venceu no Dia ") + data + QLatin1Char('.') + fim);
    } else if (dias <= 30) {
        mostra_mensagem(inicio + QStringLiteral("Vencerá no Dia ") + data +
                        QStringLiteral(". Restam ") +
                        QStringLiteral("%1").arg(dias, 2, 10, QLatin1Char('0')) +
                        QStringLiteral(" Dia(s) para o Vencimento do Certificado Digital.") + fim);
    }
}

// Runs on the pending change before it is written and alters the new value in place, so the stored
// row gets the replacement code.
void confirma_codigo_numerico(db::DeltaRecord& delta) {
    if (delta.kind() != db::UpdateKind::Insert) {
        return;
    }
    const int numero = delta.newValue("NUMERO").asInteger();
    const db::Value codigo = delta.newValue("CODIGO_NUMERICO");
    // A null code is left null: it belongs to a row without such a code, not to one whose code is
    // refused.
    if (!codigo.isNull() && !CodigoNumericoPermitido(codigo.asInteger(), numero)) {
        delta.setNewValue("CODIGO_NUMERICO", CodigoNumericoAleatorio(numero));
    }
}

void instala_componentes_fiscais() {
    // The zx:: prefix selects the program's hook; without it the name would mean this namespace's
    // function. Nothing here runs the routines: they run when the program calls the hooks, so this
    // must be called before the main window first shows and before the company row opens.
    zx::verifica_validade_certificado_nfe = [] { fiscal::verifica_validade_certificado_nfe(); };
    zx::ao_abrir_empresa = [] { configura_componente_nfe_distribuicao(); };
}

}  // namespace zx::fiscal
